/*
 * Supplies the circle's radius, nearest point and Box2D shape to the shared collider code. The
 * radius travels as two equal half extents, of which x is the one read back.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

namespace {

void SetCircle(b2CircleShape& shape, const ShapePlacement& local) {
    shape.m_p.Set(local.center.x, local.center.y);
    shape.m_radius = local.fixtureHalfExtents().x;
}

}  // namespace

void CircleCollider2D::Register(TypeBuilder<CircleCollider2D>& t) {
    RegisterCommon(t);
    t.field("radius", &CircleCollider2D::radius);
}

Vector2 CircleCollider2D::ScaledHalfExtents(Vector2 absoluteScale) const {
    // One factor for both axes keeps the shape round: radius 0.5 at scale (2, 3) gives 1.5.
    const float scaled = radius * std::max(absoluteScale.x, absoluteScale.y);
    return {scaled, scaled};
}

Vector2 CircleCollider2D::ClosestPoint(Vector2 p) const {
    const ShapePlacement circle = WorldPlacement();
    const Vector2 fromCenter = p - circle.center;
    const float distance = fromCenter.magnitude();
    // For a radius of zero or more, a point at the centre leaves here, before the division by its
    // zero distance. Outside, radius 1.5 and distance 3 scale the offset by 0.5.
    if (distance <= circle.halfExtents.x) return p;
    return circle.center + fromCenter * (circle.halfExtents.x / distance);
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePlacement& local) const {
    b2CircleShape shape;
    SetCircle(shape, local);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void CircleCollider2D::Reshape(b2Fixture& fixture, const ShapePlacement& local) const {
    SetCircle(*static_cast<b2CircleShape*>(fixture.GetShape()), local);
}

}  // namespace engine
