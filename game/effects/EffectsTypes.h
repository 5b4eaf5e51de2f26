/*
 * Declares the call that adds the effects components to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterEffectsTypes(engine::TypeRegistry& registry);

}  // namespace game
