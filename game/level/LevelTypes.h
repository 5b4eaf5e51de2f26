/*
 * Declares the level registration, needing only a forward declaration of the registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& registry);

}  // namespace game
