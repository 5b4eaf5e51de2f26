/*
 * Declares the registration call; its reference parameter needs only a forward declaration.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterCommonTypes(engine::TypeRegistry& registry);

}  // namespace game
