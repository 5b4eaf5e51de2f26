/*
 * Keeps a Box2D body in line with the component's fields and queues the motion that game code asks
 * for. Until the body exists, velocities wait in the initial values; EnsureBody creates it and
 * hands them over. Forces and a move target collect between steps, BeforeStep turns them into
 * Box2D forces and velocity, and AfterStep finishes the move. ApplySettings, ApplyMass, BeforeStep
 * and AfterStep all need the body to exist.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace engine {

namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

void Rigidbody2D::Register(TypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("fixedRotation", &Rigidbody2D::fixedRotation)
        .field("simulated", &Rigidbody2D::simulated_);
}

PhysicsWorld& Rigidbody2D::world() const { return gameObject().world().subsystems().Get<PhysicsWorld>(); }

PhysicsBody& Rigidbody2D::EnsureBody() {
    if (body_) return *body_;
    body_.emplace(world(), gameObject(), this, bodyType, wantsEnabled());
    // Settings first: turning fixed rotation on clears the angular velocity.
    ApplySettings();
    b2Body& b = body_->body();
    b.SetLinearVelocity(ToB2(initialVelocity_));
    b.SetAngularVelocity(initialAngularVelocity_ * Mathf::Deg2Rad);
    return *body_;
}

void Rigidbody2D::ApplySettings() {
    b2Body& b = body_->body();
    // Changing the type or fixed rotation makes Box2D work out the mass from the fixtures again,
    // so either one forces ApplyMass even when the mass field is unchanged.
    bool massReset = body_->ChangeType(bodyType);
    if (b.IsFixedRotation() != fixedRotation) {
        b.SetFixedRotation(fixedRotation);
        massReset = true;
    }
    b.SetGravityScale(gravityScale);
    b.SetLinearDamping(linearDrag);
    b.SetAngularDamping(angularDrag);
    if (massReset || mass != appliedMass_) ApplyMass();
    // The body's own flag first: it nearly always matches, and then the object's chain need not be read.
    if (b.IsEnabled() != simulated_ && isActiveAndEnabled()) b.SetEnabled(simulated_);
}

void Rigidbody2D::ApplyMass() {
    b2Body& b = body_->body();
    appliedMass_ = mass;
    // Box2D keeps mass only for dynamic bodies. The value counts as applied all the same, and a
    // later change of type brings the call back here.
    if (b.GetType() != b2_dynamicBody) return;
    // The fixtures give the centre and the spread of the mass; the total is ours.
    b.ResetMassData();
    b2MassData data;
    b.GetMassData(&data);
    // Inertia scales with the mass: fixtures of mass 4 and inertia 2 under a mass of 1 give 2 * (1
    // / 4) = 0.5. Fixtures without mass give no spread to scale, so inertia is 0 and the division
    // by zero is avoided.
    data.I = data.mass > 0.0f ? data.I * (mass / data.mass) : 0.0f;
    data.mass = mass;
    b.SetMassData(&data);
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    // On an inactive object only the flag changes; OnEnable applies it later.
    if (body_ && isActiveAndEnabled()) body_->body().SetEnabled(simulated);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->body().GetLinearVelocity()) : initialVelocity_; }

void Rigidbody2D::setVelocity(Vector2 velocity) {
    if (body_) {
        body_->body().SetLinearVelocity(ToB2(velocity));
    } else {
        initialVelocity_ = velocity;
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->body().GetAngularVelocity() * Mathf::Rad2Deg : initialAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) {
        body_->body().SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    } else {
        initialAngularVelocity_ = degreesPerSecond;
    }
}

Vector2 Rigidbody2D::position() const {
    // Out of the world the transform is the only place that moves.
    if (body_ && body_->body().IsEnabled()) return FromB2(body_->body().GetPosition());
    return transform().position().xy();
}

void Rigidbody2D::AddForce(Vector2 force) { force_ += force; }

// A later call before the step replaces the earlier target, while forces add up.
void Rigidbody2D::MovePosition(Vector2 target) { moveTarget_ = target; }

void Rigidbody2D::OnEnable() {
    PhysicsBody& body = EnsureBody();
    // The pose goes in before the body is enabled, so it enters the world where the transform is
    // now and not where it was when disabled.
    body.PushPose();
    body.body().SetEnabled(simulated_);
}

void Rigidbody2D::OnDisable() {
    // Forces and moves asked for before disabling must not act when the object comes back. The
    // body keeps its velocity.
    ClearPendingMotion();
    if (body_) body_->body().SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { body_.reset(); }

void Rigidbody2D::ClearPendingMotion() {
    force_ = {};
    moveTarget_.reset();
    moving_ = false;
}

void Rigidbody2D::BeforeStep(float dt) {
    b2Body& b = body_->body();
    if (force_.x != 0.0f || force_.y != 0.0f) b.ApplyForceToCenter(ToB2(force_), true);
    force_ = {};
    if (!moveTarget_ || b.GetType() == b2_staticBody) {
        moveTarget_.reset();
        return;
    }
    velocityBeforeMove_ = FromB2(b.GetLinearVelocity());
    // From x = 1.5 to a target of 2 with dt = 0.02 the velocity is 0.5 / 0.02 = 25 units per
    // second. dt must not be zero here.
    b.SetLinearVelocity(ToB2((*moveTarget_ - FromB2(b.GetPosition())) / dt));
    moving_ = true;
}

void Rigidbody2D::AfterStep() {
    if (!moving_) return;
    b2Body& b = body_->body();
    // Contacts may have stopped the body short, so it is put exactly on the target; the angle the
    // step produced stays.
    b.SetTransform(ToB2(*moveTarget_), b.GetAngle());
    // This also discards what forces and contacts did to the linear velocity during the step.
    b.SetLinearVelocity(ToB2(velocityBeforeMove_));
    moving_ = false;
    moveTarget_.reset();
}

}  // namespace engine
