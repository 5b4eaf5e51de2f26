/*
 * Moves the boss through its target points by stepping the physics body a tick's worth towards the
 * current one. Start has to find the scene controller first, since without it Update does nothing.
 */
#include "game/weapons/EnemyBird.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/SceneController.h"

namespace game {

void EnemyBird::Register(engine::TypeBuilder<EnemyBird>& t) {
    t.field("target", &EnemyBird::target)
        .field("speed", &EnemyBird::speed)
        .state("current", &EnemyBird::current)
        .state("sceneControl", &EnemyBird::sceneControl);
}

void EnemyBird::Start() { sceneControl = SceneController::instance; }

void EnemyBird::Update() {
    if (!sceneControl || sceneControl->_gameOver()) return;
    EBirdUpAndDown();
}

void EnemyBird::EBirdUpAndDown() {
    const int count = static_cast<int>(target.size());
    // An index past the list, or an empty slot, gives nothing to head for: stay.
    if (current < 0 || current >= count || !target[static_cast<std::size_t>(current)]) return;
    const engine::Vector3 at = transform().position();
    const engine::Vector3 goal = target[static_cast<std::size_t>(current)]->transform().position();
    if (at != goal) {
        // At speed 3 and a tick of 0.02 s the step is 0.06 units.
        const engine::Vector3 next = engine::Vector3::MoveTowards(at.xy(), goal.xy(), speed * engine::Time::deltaTime);
        if (auto* body = GetComponent<engine::Rigidbody2D>()) body->MovePosition(next.xy());
    } else {
        ++current;
    }
    // With two points the index goes 0, 1, then 2 and back to 0 within the same tick, so the next
    // tick starts with a valid index.
    if (current == count) current = 0;
}

}  // namespace game
