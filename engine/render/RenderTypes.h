#pragma once

namespace engine {

class TypeRegistry;

// Adds every rendering component to the registry under its own name.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
