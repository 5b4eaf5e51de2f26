/*
 * Free functions that pass object creation and destruction on to the current world, so game code
 * need not carry a World reference. A current world must exist before any of them is called.
 */
#pragma once

#include "engine/core/World.h"

// Object operations as the game calls them, on the current engine.
namespace engine {

inline GameObject& Instantiate(const GameObject& original) { return World::current().Instantiate(original); }

inline GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return World::current().Instantiate(original, parent);
}

inline GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent = nullptr) {
    return World::current().Instantiate(original, position, rotation, parent);
}

// The delay is in seconds and defaults to 0.
inline void Destroy(GameObject& object, float delaySeconds = 0.0f) { World::current().Destroy(object, delaySeconds); }

inline void DontDestroyOnLoad(GameObject& object) { World::current().DontDestroyOnLoad(object); }

}  // namespace engine
