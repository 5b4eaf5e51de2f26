#pragma once

namespace engine {

class TypeRegistry;

// Rigidbody2D, BoxCollider2D and CircleCollider2D.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
