#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/World.h"

namespace engine {

// The object at a path such as "/Canvas/Panel/Label", found once and kept
// while it lives, so a watcher asking every tick does not walk the tree;
// found again once it is destroyed (a scene load) or while it is missing.
class PathRef {
public:
    explicit PathRef(const char* path) : path_(path) {}

    GameObject* get(const World& world) {
        GameObject* object = found_.get();
        if (object && !object->isDestroyed()) return object;
        object = world.Find(path_);
        found_ = object;
        return object;
    }

private:
    const char* path_;
    ObjectRef<GameObject> found_;
};

}  // namespace engine
