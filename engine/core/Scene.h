#pragma once

#include <filesystem>

namespace engine {

// The scene in play: its number and the file it came from. Its objects are
// the engine's live objects with this scene's id.
struct Scene {
    // Objects marked DontDestroyOnLoad carry this id and survive every load.
    static constexpr int kPersistentId = -1;
    // Prefab templates: outside every scene, never awake.
    static constexpr int kTemplateId = -2;

    int index = -1;
    int id = 0;
    std::filesystem::path file;
};

}  // namespace engine
