#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/ShapePlacement.h"

#include <optional>
#include <string>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A shape in the physics world: a fixture of the body of its own object or
// of the nearest ancestor with a Rigidbody2D, else of a static body of its
// own that its transform moves. Triggers are Box2D sensors. The fixture
// exists while the collider is enabled on an active object; it uses the
// world scale and follows changes of the collider's pose within its body.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    // In the object's own space, so it scales with the object.
    Vector2 offset{};
    std::string layer = "Default";

    ~Collider2D() override;

    // The point of the shape nearest p; p itself when it lies inside.
    virtual Vector2 ClosestPoint(Vector2 p) const = 0;
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // Physics bridge.
    // Before a step: attached to the right body, with the current shape,
    // trigger flag and layer.
    void SyncFixture();
    void RefreshFilter();
    // The body went first and took the fixture with it.
    void OnFixtureLost();
    // Has a fixture in the world now.
    bool isInWorld() const;

protected:
    template <class T> static void RegisterCommon(TypeBuilder<T>& t) {
        t.field("isTrigger", &Collider2D::isTrigger)
            .field("offset", &Collider2D::offset)
            .field("layer", &Collider2D::layer);
    }

    // The shape in world space, from the transform (not the fixture).
    ShapePlacement WorldPlacement() const;

private:
    // The shape's own size fields (a box's size, a circle's radius in x).
    virtual Vector2 shapeSize() const = 0;
    // The shape's half extents in world units for the object's world scale.
    virtual Vector2 ScaledHalfExtents(Vector2 absoluteScale) const = 0;
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePlacement& local) const = 0;
    virtual void Reshape(b2Fixture& fixture, const ShapePlacement& local) const = 0;

    // What a collider on its body's own object takes its placement from, bit
    // for bit: while these stay, the placement in the body's frame does too.
    struct ShapeInputs {
        Vector3 scale;
        Quaternion rotation;
        Vector2 offset;
        Vector2 size;
        // For a collider below its body's object: both world poses.
        Vector3 position{};
        Vector2 bodyPosition{};
        float bodyAngle = 0.0f;
        bool Same(const ShapeInputs& other) const;
    };

    PhysicsWorld& world() const;
    ShapeInputs ReadShapeInputs() const;
    // Recomputes the placement unless the inputs show it cannot have changed.
    bool PlacementMayHaveChanged();
    void ApplyPlacement(const ShapePlacement& placement);
    Rigidbody2D* FindRigidbody() const;
    // True once after the world's tree changed shape.
    bool StructureChanged();
    ShapePlacement BodyPlacement() const;
    void Attach();
    void Detach();
    // Out of the world and off the world's list.
    void Release();

    PhysicsBody* body_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    // The static body of a collider with no Rigidbody2D above it.
    std::optional<PhysicsBody> ownBody_;
    ShapePlacement placement_{};
    ShapeInputs inputs_{};
    // The world's structure version when rigidbody_ was last looked up.
    uint64_t checkedStructure_ = 0;
    std::string appliedLayer_;
    bool registered_ = false;
};

}  // namespace engine
