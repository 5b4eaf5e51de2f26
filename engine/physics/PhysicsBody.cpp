/*
 * Owns one b2Body and carries poses between it and its object's transform. The constructor creates
 * and places the body; BeforeStep pushes the transform's pose if it changed, and AfterStep writes
 * back what the simulation moved. The synced fields record both sides after each transfer, which
 * lets either direction tell a new move from its own last write. The object and world are held by
 * reference and must outlive the body.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cstring>

namespace engine {

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, GameObject& object, Rigidbody2D* rigidbody, RigidbodyType2D type,
                         bool enabled)
    : world_(world), object_(object), rigidbody_(rigidbody) {
    b2BodyDef def;
    def.type = ToBox2D(type);
    def.enabled = enabled;
    body_ = world_.box2d().CreateBody(&def);
    PushPose();
    world_.AddBody(*this);
}

PhysicsBody::~PhysicsBody() {
    // Colliders drop their pointers first, since DestroyBody frees the fixtures. OnFixtureLost
    // only clears fields, so the list stays intact during the walk.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        reinterpret_cast<Collider2D*>(f->GetUserData().pointer)->OnFixtureLost();
    }
    world_.RemoveBody(*this);
    world_.box2d().DestroyBody(body_);
}

bool PhysicsBody::ChangeType(RigidbodyType2D type) {
    if (body_->GetType() == ToBox2D(type)) return false;
    body_->SetType(ToBox2D(type));
    return true;
}

bool PhysicsBody::ObjectPose::Same(const ObjectPose& o) const {
    return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
           rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
           rotation.w == o.rotation.w;
}

PhysicsBody::ObjectPose PhysicsBody::ReadObjectPose() const {
    const Transform& t = object_.transform();
    return {t.position(), t.rotation()};
}

// Reads the values back from Box2D, so PullPose compares against exactly what the body stores.
void PhysicsBody::RememberSync() {
    const b2Vec2& position = body_->GetPosition();
    syncedPosition_ = {position.x, position.y};
    syncedAngle_ = body_->GetAngle();
}

void PhysicsBody::PushPose() {
    syncedObject_ = ReadObjectPose();
    body_->SetTransform({syncedObject_.position.x, syncedObject_.position.y}, BodyAngle(syncedObject_.rotation));
    RememberSync();
}

float PhysicsBody::BodyAngle(const Quaternion& rotation) {
    // Most moved bodies only slide: the same rotation, bit for bit, gives the same angle again.
    if (!angleOf_ || std::memcmp(&rotation, &angleOf_->rotation, sizeof rotation) != 0) {
        // Euler angles are in degrees and Box2D takes radians: 90 becomes about 1.571.
        angleOf_ = RotationAngle{rotation, rotation.eulerAngles().z * Mathf::Deg2Rad};
    }
    return angleOf_->angle;
}

void PhysicsBody::PushPoseIfMoved() {
    if (!ReadObjectPose().Same(syncedObject_)) PushPose();
}

void PhysicsBody::BeforeStep(float dt) {
    // Runs before the enabled check, so settings reach a disabled body too and the check sees the
    // state they leave.
    if (rigidbody_) rigidbody_->ApplySettings();
    if (!body_->IsEnabled()) return;
    PushPoseIfMoved();
    if (rigidbody_) rigidbody_->BeforeStep(dt);
}

void PhysicsBody::AfterStep() {
    if (!body_->IsEnabled()) return;
    if (rigidbody_) rigidbody_->AfterStep();
    // A step does not move a static body, so there is nothing to write back.
    if (body_->GetType() != b2_staticBody) PullPose();
}

void PhysicsBody::PullPose() {
    const b2Vec2 position = body_->GetPosition();
    const float angle = body_->GetAngle();
    const bool moved = position.x != syncedPosition_.x || position.y != syncedPosition_.y;
    const bool turned = angle != syncedAngle_;
    if (!moved && !turned) return;
    Transform& t = object_.transform();
    // Position and angle are written separately, so a body that only slides never has its rotation
    // rebuilt from Euler angles.
    if (moved) t.setPosition({position.x, position.y, t.position().z});
    if (turned) {
        const Vector3 euler = t.rotation().eulerAngles();
        t.setRotation(Quaternion::Euler(euler.x, euler.y, angle * Mathf::Rad2Deg));
    }
    // Read back after writing, because the transform may return slightly different values from
    // those set; otherwise the next BeforeStep would take this write for a move by code and push
    // it to the body.
    syncedObject_ = ReadObjectPose();
    RememberSync();
}

void PhysicsBody::FixturesChanged() {
    if (rigidbody_) rigidbody_->ApplyMass();
}

// Setting the unchanged pose makes Box2D recompute the bounds of every fixture on the body.
void PhysicsBody::RefreshProxies() { body_->SetTransform(body_->GetPosition(), body_->GetAngle()); }

}  // namespace engine
