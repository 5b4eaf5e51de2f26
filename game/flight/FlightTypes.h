/*
 * Declares the call that adds the flight components to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterFlightTypes(engine::TypeRegistry& registry);

}  // namespace game
