#pragma once

namespace engine {

class GameObject;
class World;

// Deep copies of object trees: every registered component with its designer
// fields; references inside the copied tree point to the copies.
class ObjectCloner {
public:
    // The copy is not woken. A template copy stays outside every scene.
    static GameObject& Clone(World& world, const GameObject& original, GameObject* parent, bool asTemplate = false);
    // Makes kept, a retired copy of original's shape, the copy Clone would
    // make: new identities and creation orders, original's designer fields.
    static GameObject& Renew(World& world, const GameObject& original, GameObject& kept, GameObject* parent);
};

}  // namespace engine
