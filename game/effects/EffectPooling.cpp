/*
 * Reuses effects instead of creating one per hit. The active state is the only record of use:
 * MakePool leaves its clones off, ShowFirstFree takes one that is off, and Park makes it available
 * again by switching it off.
 */
#include "game/effects/EffectPooling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

#include <algorithm>

namespace game::effect_pooling {

std::vector<Ref> MakePool(const Ref& prefab, int size, engine::GameObject* parent) {
    std::vector<Ref> pool;
    if (!prefab) return pool;
    // A negative size would turn into a huge std::size_t, so it counts as 0 here.
    pool.reserve(static_cast<std::size_t>(std::max(size, 0)));
    for (int i = 0; i < size; ++i) {
        engine::GameObject& effect = engine::Instantiate(*prefab, parent);
        pool.emplace_back(&effect);
        effect.SetActive(false);
    }
    return pool;
}

void ShowFirstFree(const std::vector<Ref>& pool, engine::Vector3 at) {
    for (const Ref& effect : pool) {
        if (!effect || effect->activeInHierarchy()) continue;
        // Moved while still off, so it does not appear at its old place first.
        effect->transform().setPosition(at);
        effect->SetActive(true);
        return;
    }
}

void Park(engine::GameObject& effect) {
    effect.SetActive(false);
    if (const engine::GameObject* parent = effect.parentObject()) {
        effect.transform().setPosition(parent->transform().position());
    }
}

}  // namespace game::effect_pooling
