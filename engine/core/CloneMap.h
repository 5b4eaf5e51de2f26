#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Originals to copies while a tree is cloned, so references inside the
// copied tree point to the copies and references outside it stay. The world
// keeps one and reuses it, so a clone allocates no map once it has grown.
class CloneMap {
public:
    void Clear() {
        objects_.clear();
        components_.clear();
    }
    void Add(const GameObject& original, GameObject& copy) { objects_.emplace_back(&original, &copy); }
    void Add(const Component& original, Component& copy) { components_.emplace_back(&original, &copy); }
    // Orders the pairs for lookups, once every pair is in.
    void Seal() {
        SortByOriginal(objects_);
        SortByOriginal(components_);
    }

    GameObject* Map(GameObject* original) const { return Find(objects_, original); }
    Component* Map(Component* original) const { return Find(components_, original); }

private:
    template <class T> using Pairs = std::vector<std::pair<const T*, T*>>;

    template <class T> static void SortByOriginal(Pairs<T>& pairs) {
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto& a, const auto& b) { return std::less<const T*>{}(a.first, b.first); });
    }
    template <class T> static T* Find(const Pairs<T>& pairs, T* original) {
        const auto it = std::lower_bound(pairs.begin(), pairs.end(), original, [](const auto& pair, const T* key) {
            return std::less<const T*>{}(pair.first, key);
        });
        return it != pairs.end() && it->first == original ? it->second : original;
    }

    Pairs<GameObject> objects_;
    Pairs<Component> components_;
};

}  // namespace engine
