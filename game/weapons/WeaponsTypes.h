/*
 * Declares the call that registers the weapon components; a forward declaration of the registry is
 * enough for it.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterWeaponsTypes(engine::TypeRegistry& registry);

}  // namespace game
