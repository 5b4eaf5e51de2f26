#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class World;
class GameObject;

// Prefab templates by name, loaded from <dir>/<name>.json on first use.
class PrefabLibrary {
public:
    PrefabLibrary(World& world, std::filesystem::path directory) : world_(world), directory_(std::move(directory)) {}

    // Throws LoadError when the file is missing or bad, or prefabs nest in a cycle.
    GameObject& Get(std::string_view name);
    const std::filesystem::path& directory() const { return directory_; }

private:
    World& world_;
    std::filesystem::path directory_;
    std::unordered_map<std::string, GameObject*> loaded_;
    std::unordered_set<std::string> loading_;
};

}  // namespace engine
