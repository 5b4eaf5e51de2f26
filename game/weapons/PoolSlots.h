#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Objects.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace game {

// The first pooled object, from index 0, that is not active in the hierarchy;
// an empty slot is never free.
inline engine::GameObject* FirstFree(const std::vector<engine::ObjectRef<engine::GameObject>>& pool) {
    for (const auto& slot : pool) {
        engine::GameObject* object = slot.get();
        if (object && !object->activeInHierarchy()) return object;
    }
    return nullptr;
}

// Switches a pooled object off, then moves it to its parent's position, its
// parking place (an object with no parent stays where it is).
inline void Park(engine::GameObject& object) {
    object.SetActive(false);
    if (const engine::GameObject* parent = object.parentObject()) {
        object.transform().setPosition(parent->transform().position());
    }
}

// A new pool of count inactive clones of a template, children of parent
// (each keeps the template's local placement); no template leaves empty slots.
inline std::vector<engine::ObjectRef<engine::GameObject>> ClonePool(const engine::ObjectRef<engine::GameObject>& prefab,
                                                                    const engine::ObjectRef<engine::GameObject>& parent,
                                                                    int count) {
    std::vector<engine::ObjectRef<engine::GameObject>> pool(static_cast<std::size_t>(count > 0 ? count : 0));
    if (!prefab) return pool;
    for (auto& slot : pool) {
        engine::GameObject& clone = engine::Instantiate(*prefab, parent.get());
        clone.SetActive(false);
        slot = &clone;
    }
    return pool;
}

// Releases the first free object of a pool at a world position, unrotated;
// with none free nothing happens.
inline void ReleaseFirstFree(const std::vector<engine::ObjectRef<engine::GameObject>>& pool, engine::Vector3 at) {
    engine::GameObject* object = FirstFree(pool);
    if (!object) return;
    object->transform().setPosition(at);
    object->transform().setRotation(engine::Quaternion::identity());
    object->SetActive(true);
}

}  // namespace game
