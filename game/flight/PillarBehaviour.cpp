/*
 * Checks the column's x every frame and, from -20 leftwards, switches both child parts on if
 * either is not shown.
 */
#include "game/flight/PillarBehaviour.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {

constexpr float kRestoreX = -20.0f;

bool IsShown(const engine::GameObject* part) { return part && part->activeInHierarchy(); }

}  // namespace

void PillarBehaviour::Update() {
    if (transform().position().x > kRestoreX) return;
    engine::GameObject* first = gameObject().GetChild(0);
    engine::GameObject* second = gameObject().GetChild(1);
    // A missing child counts as not shown, so the remaining one is still switched on.
    if (IsShown(first) && IsShown(second)) return;
    if (first) first->SetActive(true);
    if (second) second->SetActive(true);
}

void PillarBehaviour::Register(engine::TypeBuilder<PillarBehaviour>& /*t*/) {}

}  // namespace game
