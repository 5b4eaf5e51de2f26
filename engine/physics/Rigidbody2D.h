#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RigidbodyType2D.h"

#include <limits>
#include <optional>

namespace engine {

class PhysicsWorld;

// A Box2D body moved by physics. Its colliders are those of its own object
// and of descendants with no Rigidbody2D of their own. The body exists from
// the first enable (or a collider's first need) until the object goes.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1.0f;
    // Stays whatever fixtures are added.
    float mass = 1.0f;
    // Box2D's linear and angular damping.
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    // On by default: bodies keep the rotation their
    // transform gives them and contacts never make them tumble; a template
    // that should tumble turns it off.
    bool fixedRotation = true;

    static void Register(TypeBuilder<Rigidbody2D>& t);

    bool simulated() const { return simulated_; }
    // Off takes the body out of the world and out of contacts at once.
    void setSimulated(bool simulated);

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    // Degrees per second, anticlockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    // Accumulates until the next step, which applies it for its whole length.
    void AddForce(Vector2 force);
    // The next step moves the body with the velocity that reaches target in
    // that step; after it the body is exactly at target and has its previous
    // velocity again. Static bodies ignore it.
    void MovePosition(Vector2 target);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics bridge.
    PhysicsBody& EnsureBody();
    // Field values to the body; a raw write to `simulated` counts too.
    void ApplySettings();
    void ApplyMass();
    void BeforeStep(float dt);
    void AfterStep();

private:
    PhysicsWorld& world() const;
    bool wantsEnabled() const { return simulated_ && isActiveAndEnabled(); }
    void ClearPendingMotion();

    bool simulated_ = true;
    std::optional<PhysicsBody> body_;
    // Kept until the body exists.
    Vector2 initialVelocity_{};
    float initialAngularVelocity_ = 0.0f;
    Vector2 force_{};
    std::optional<Vector2> moveTarget_;
    Vector2 velocityBeforeMove_{};
    bool moving_ = false;
    // Not a number until the first apply, so the first always applies.
    float appliedMass_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace engine
