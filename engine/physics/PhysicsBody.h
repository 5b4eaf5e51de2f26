#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidbodyType2D.h"

#include <optional>

class b2Body;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// One b2Body placed by an object's transform: a Rigidbody2D's body, or the
// static body of a collider with no Rigidbody2D above it. Before a step it
// pushes a pose that code gave the transform; after it, it writes a moving
// body's x, y and z angle back, keeping the object's z and other rotations.
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, GameObject& object, Rigidbody2D* rigidbody, RigidbodyType2D type, bool enabled);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    b2Body& body() const { return *body_; }
    GameObject& object() const { return object_; }
    // True when the body had another type; the change resets its mass.
    bool ChangeType(RigidbodyType2D type);

    // Places the body at the object's world pose now.
    void PushPose();
    void BeforeStep(float dt);
    void AfterStep();
    // A fixture was added, removed or reshaped: a set mass stays.
    void FixturesChanged();
    // Refreshes the broad-phase boxes after a shape changed in place.
    void RefreshProxies();

private:
    // The object's world pose as the transform holds it, compared bit for
    // bit: any move by code counts, and nothing else costs an angle.
    struct ObjectPose {
        Vector3 position;
        Quaternion rotation;
        bool Same(const ObjectPose& other) const;
    };

    ObjectPose ReadObjectPose() const;
    float BodyAngle(const Quaternion& rotation);
    void PushPoseIfMoved();
    void PullPose();
    void RememberSync();

    PhysicsWorld& world_;
    GameObject& object_;
    Rigidbody2D* rigidbody_;
    b2Body* body_;
    // Both sides as they were at the last sync, so only real moves are pushed
    // or written back.
    ObjectPose syncedObject_{};
    struct RotationAngle {
        Quaternion rotation;
        float angle;
    };
    // The body angle of the rotation pushed last.
    std::optional<RotationAngle> angleOf_;
    Vector2 syncedPosition_{};
    float syncedAngle_ = 0.0f;
};

}  // namespace engine
