/*
 * Declares the registration call for the pickup components, taking the registry by reference.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterPickupsTypes(engine::TypeRegistry& registry);

}  // namespace game
