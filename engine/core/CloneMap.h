#pragma once

#include <unordered_map>

namespace engine {

class Component;
class GameObject;

// Originals to copies while a tree is cloned, so references inside the
// copied tree point to the copies and references outside it stay.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    GameObject* Map(GameObject* original) const {
        auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    Component* Map(Component* original) const {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
};

}  // namespace engine
