#pragma once

#include "engine/core/ObjectRef.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// Destroyed copies of prefab templates, kept by template so that the next
// Instantiate of one reuses their objects and components instead of
// allocating. Only a whole copy still shaped like its template is kept.
class ClonePool {
public:
    // Keeps the tree rooted at objects[first] when it is a destroyed copy of
    // a live template, of the template's shape, lying in objects from first
    // on in creation order. Its entries in objects are left empty.
    bool Keep(std::vector<std::unique_ptr<GameObject>>& objects, std::size_t first);
    // A new copy of original was made: room is held for keeping it, so
    // keeping never allocates in a tick that made no copy.
    void NoteNewCopy(const GameObject& original);
    // A kept copy of original, moved to the end of objects in creation
    // order; nullptr when none is kept.
    GameObject* Take(const GameObject& original, std::vector<std::unique_ptr<GameObject>>& objects);
    // Frees the copies of templates that are gone.
    void DropOrphans();
    void Clear() { pools_.clear(); }
    std::size_t keptCopies(const GameObject& original) const;

private:
    struct Pool {
        ObjectRef<const GameObject> original;
        // Objects a copy has; the copies lie one after another.
        std::size_t treeSize = 0;
        std::size_t copiesMade = 0;
        std::vector<std::unique_ptr<GameObject>> objects;
    };

    Pool& PoolOf(const GameObject& original, std::size_t treeSize);
    Pool* Find(const GameObject& original);
    const Pool* Find(const GameObject& original) const;

    std::vector<Pool> pools_;
};

}  // namespace engine
