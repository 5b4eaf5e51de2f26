/*
 * Declares the hazard registration; a forward-declared registry is enough for a reference.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterHazardsTypes(engine::TypeRegistry& registry);

}  // namespace game
