#include "game/pickups/GemSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void GemSpawner::Register(engine::TypeBuilder<GemSpawner>& t) {
    t.field("target", &GemSpawner::target).state("current", &GemSpawner::current).field("speed", &GemSpawner::speed);
}

void GemSpawner::Awake() { body_ = GetComponent<engine::Rigidbody2D>(); }

void GemSpawner::Update() { EBirdUpAndDown(); }

void GemSpawner::EBirdUpAndDown() {
    const int count = static_cast<int>(target.size());
    // An index outside the list reads nothing: the mover only counts on.
    const bool indexInList = current >= 0 && current < count;
    const engine::GameObject* goal = indexInList ? target[static_cast<std::size_t>(current)].get() : nullptr;
    // An empty entry has nothing to approach: the mover stays where it is.
    if (indexInList && !goal) return;
    if (goal && transform().position() != goal->transform().position()) {
        StepTowards(goal->transform().position());
    } else {
        ++current;
    }
    if (current == count) current = 0;
}

void GemSpawner::StepTowards(engine::Vector3 goal) {
    if (!body_) return;
    const engine::Vector3 here = transform().position();
    const engine::Vector3 next =
        engine::Vector3::MoveTowards({here.x, here.y, 0.0f}, {goal.x, goal.y, 0.0f}, speed * engine::Time::deltaTime);
    body_->MovePosition(next.xy());
}

}  // namespace game
