#pragma once

namespace engine {

class TypeRegistry;

// Adds every UI component to the registry under its own name.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
