#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// What the effect pools and their effects share: a pooled effect is free
// while it is not active in the hierarchy and parks at its parent's position.
namespace effect_pooling {

using Ref = engine::ObjectRef<engine::GameObject>;

// `size` switched-off clones of `prefab` under `parent`; empty for no template.
std::vector<Ref> MakePool(const Ref& prefab, int size, engine::GameObject* parent);

// Moves the first free effect to `at` and switches it on; a full pool skips it.
void ShowFirstFree(const std::vector<Ref>& pool, engine::Vector3 at);

// Switches the effect off and moves it back to its parent's position.
void Park(engine::GameObject& effect);

}  // namespace effect_pooling
}  // namespace game
