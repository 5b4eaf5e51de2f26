#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the collider's offset, turned with its object.
class BoxCollider2D final : public Collider2D {
public:
    // Before the object's scale.
    Vector2 size{1.0f, 1.0f};

    static void Register(TypeBuilder<BoxCollider2D>& t);

    Vector2 ClosestPoint(Vector2 p) const override;

private:
    Vector2 shapeSize() const override { return size; }
    Vector2 ScaledHalfExtents(Vector2 absoluteScale) const override;
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePlacement& local) const override;
    void Reshape(b2Fixture& fixture, const ShapePlacement& local) const override;
};

}  // namespace engine
