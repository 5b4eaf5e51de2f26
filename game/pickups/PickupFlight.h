#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class SceneController;

// The frame step that coins, diamonds and lives share; each passes its own
// speeds (world units per second) and display point.
namespace pickup_flight {

// Switched off while play is stopped; otherwise drifts left along its own
// axes or, once collected, flies straight to its display point; switched off
// on arrival or far to the left.
void Step(engine::GameObject& pickup, const SceneController& level, bool collected, float driftSpeed, float flightSpeed,
          engine::Vector3 target);

bool TouchedByPlayer(const engine::Collider2D& other);

}  // namespace pickup_flight
}  // namespace game
