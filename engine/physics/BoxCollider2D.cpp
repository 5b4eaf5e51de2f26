/*
 * Supplies the rectangle's half extents, nearest point and Box2D polygon to the shared collider
 * code. Creating and reshaping a fixture both go through SetBox, so the two cannot drift apart.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Mathf.h"
#include "engine/core/Maths.h"

#include <box2d/box2d.h>

namespace engine {

namespace {

Vector2 Rotate(Vector2 v, float angle) {
    const float c = Maths::Cos(angle);
    const float s = Maths::Sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

void SetBox(b2PolygonShape& shape, const ShapePlacement& local) {
    const Vector2 half = local.fixtureHalfExtents();
    shape.SetAsBox(half.x, half.y, {local.center.x, local.center.y}, local.angle);
}

}  // namespace

void BoxCollider2D::Register(TypeBuilder<BoxCollider2D>& t) {
    RegisterCommon(t);
    t.field("size", &BoxCollider2D::size);
}

Vector2 BoxCollider2D::ScaledHalfExtents(Vector2 absoluteScale) const {
    return {size.x * 0.5f * absoluteScale.x, size.y * 0.5f * absoluteScale.y};
}

Vector2 BoxCollider2D::ClosestPoint(Vector2 p) const {
    const ShapePlacement box = WorldPlacement();
    // Turning by the opposite angle lines the box up with the axes, so each axis clamps alone. For
    // half extents (1, 0.5) at 90 degrees around the origin, (0, 3) becomes (3, 0), clamps to (1,
    // 0) and turns back to (0, 1).
    const Vector2 local = Rotate(p - box.center, -box.angle);
    const Vector2 clamped{Mathf::Clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                          Mathf::Clamp(local.y, -box.halfExtents.y, box.halfExtents.y)};
    // Returning p itself keeps an inside point free of rounding from the two rotations.
    if (clamped.x == local.x && clamped.y == local.y) return p;
    return box.center + Rotate(clamped, box.angle);
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePlacement& local) const {
    b2PolygonShape shape;
    SetBox(shape, local);
    // Box2D clones the shape in CreateFixture, so a local one is enough.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void BoxCollider2D::Reshape(b2Fixture& fixture, const ShapePlacement& local) const {
    SetBox(*static_cast<b2PolygonShape*>(fixture.GetShape()), local);
}

}  // namespace engine
