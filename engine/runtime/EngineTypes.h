#pragma once

namespace engine {

class TypeRegistry;

// Adds the engine's own components (physics, behaviours, UI, rendering,
// audio) to a registry.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
