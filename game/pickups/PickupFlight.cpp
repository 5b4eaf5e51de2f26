#include "game/pickups/PickupFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/level/SceneController.h"

namespace game::pickup_flight {

namespace {

// Left of this world x a pickup has drifted far out of sight.
constexpr float kRemovalX = -35.0f;

void FlyTo(engine::Transform& transform, engine::Vector3 target, float speed) {
    const engine::Vector3 here = transform.position();
    transform.setPosition(engine::Vector3::MoveTowards({here.x, here.y, 0.0f}, {target.x, target.y, 0.0f},
                                                       speed * engine::Time::deltaTime));
}

// Along the pickup's own axes: world left when it is not turned.
void DriftLeft(engine::Transform& transform, float speed) {
    const engine::Vector3 step{-speed * engine::Time::deltaTime, 0.0f, 0.0f};
    transform.setPosition(transform.position() + transform.rotation() * step);
}

}  // namespace

void Step(engine::GameObject& pickup, const SceneController& level, bool collected, float driftSpeed, float flightSpeed,
          engine::Vector3 target) {
    if (level.playStopped()) {
        pickup.SetActive(false);
        return;
    }
    engine::Transform& transform = pickup.transform();
    if (collected) {
        FlyTo(transform, target, flightSpeed);
    } else {
        DriftLeft(transform, driftSpeed);
    }
    // Also ends a pickup that drifts onto its display point uncollected.
    const engine::Vector3 now = transform.position();
    if (now.x < kRemovalX || now == target) pickup.SetActive(false);
}

bool TouchedByPlayer(const engine::Collider2D& other) { return other.gameObject().CompareTag("Player"); }

}  // namespace game::pickup_flight
