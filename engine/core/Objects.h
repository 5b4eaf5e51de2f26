#pragma once

#include "engine/runtime/Engine.h"

// Object operations as the game calls them, on the current engine.
namespace engine {

inline GameObject& Instantiate(const GameObject& original) { return Engine::current().Instantiate(original); }

inline GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return Engine::current().Instantiate(original, parent);
}

inline GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent = nullptr) {
    return Engine::current().Instantiate(original, position, rotation, parent);
}

inline void Destroy(GameObject& object, float delaySeconds = 0.0f) { Engine::current().Destroy(object, delaySeconds); }

inline void DontDestroyOnLoad(GameObject& object) { Engine::current().DontDestroyOnLoad(object); }

}  // namespace engine
