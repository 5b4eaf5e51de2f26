#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Adds every component of the game to the registry that files, timed calls,
// controls and the script harness read.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
