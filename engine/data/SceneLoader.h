#pragma once

#include <filesystem>

namespace engine {

class Engine;
class GameObject;

// Builds objects from scene and prefab files, and copies object trees.
// Every component of a tree exists with its fields set before the first
// Awake; a bad file throws LoadError naming the file and the JSON path and
// leaves no half-built objects behind.
class SceneLoader {
public:
    // A scene file: {"objects": [ ... ]}. Its objects wake once all are built.
    static void Load(Engine& engine, const std::filesystem::path& file);
    // A prefab file: one object, kept as a template that never runs.
    static GameObject& LoadTemplate(Engine& engine, const std::filesystem::path& file);
    // Deep copy; references inside the tree are remapped to the copies. The
    // copy keeps its local pose under parent and is not woken.
    static GameObject& CloneTree(Engine& engine, const GameObject& original, GameObject* parent,
                                 bool asTemplate = false);
};

}  // namespace engine
