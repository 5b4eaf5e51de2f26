#pragma once

#include <filesystem>

namespace engine {

class World;
class GameObject;

// Builds objects from scene and prefab files.
// Every component of a tree exists with its fields set before the first
// Awake; a bad file throws LoadError naming the file and the JSON path and
// leaves no half-built objects behind.
class SceneLoader {
public:
    // A scene file: {"objects": [ ... ]}. Its objects wake once all are built.
    static void Load(World& world, const std::filesystem::path& file);
    // A prefab file: one object, kept as a template that never runs.
    static GameObject& LoadTemplate(World& world, const std::filesystem::path& file);
};

}  // namespace engine
