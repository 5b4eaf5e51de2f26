#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <vector>

// What every pool of the game shares: a pooled object waits switched off
// under its parent, is free while it is not active in the hierarchy, and
// parks at its parent's position when its turn ends.
namespace game {

// More than any level needs: a larger pool in a file is a slip of the keyboard.
inline constexpr int kMaxPoolSize = 1000;

using PooledRef = engine::ObjectRef<engine::GameObject>;

// One switched-off clone of a template under parent, keeping the template's
// local placement; nothing for no template.
PooledRef ClonePooled(const PooledRef& prefab, engine::GameObject* parent);

// count such clones; no template leaves count empty slots.
std::vector<PooledRef> ClonePooled(const PooledRef& prefab, engine::GameObject* parent, int count);

// count switched-off clones that stand where the template stands in the
// world, children of parent; no template leaves count empty slots.
std::vector<PooledRef> ClonePoolInPlace(const PooledRef& prefab, engine::GameObject* parent, int count);

// The first free object, from index 0; an empty slot is never free.
engine::GameObject* FirstFree(const std::vector<PooledRef>& pool);

// Moves the first free object to a world position and switches it on; with
// none free nothing happens. Returns the released object.
engine::GameObject* ReleaseFirstFree(const std::vector<PooledRef>& pool, engine::Vector3 at);

// The same, turned to rotation before it is switched on.
engine::GameObject* ReleaseFirstFree(const std::vector<PooledRef>& pool, engine::Vector3 at,
                                     engine::Quaternion rotation);

// Switches a pooled object off and moves it to its parent's position (an
// object with no parent stays where it is).
void Park(engine::GameObject& object);

}  // namespace game
