#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle centred on the collider's offset; the larger of the object's x
// and y scales scales its radius.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    static void Register(TypeBuilder<CircleCollider2D>& t);

    Vector2 ClosestPoint(Vector2 p) const override;

private:
    Vector2 shapeSize() const override { return {radius, radius}; }
    Vector2 ScaledHalfExtents(Vector2 absoluteScale) const override;
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePlacement& local) const override;
    void Reshape(b2Fixture& fixture, const ShapePlacement& local) const override;
};

}  // namespace engine
