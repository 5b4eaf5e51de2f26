/*
 * Hands out prefab templates by name, loading each from its file on first request and returning
 * the cached object afterwards. Loading may call Get again for nested prefabs.
 */
#include "engine/data/PrefabLibrary.h"

#include "engine/data/LoadError.h"
#include "engine/data/SceneLoader.h"

namespace engine {

namespace {

// "flight/Sky" names a file inside the prefab folder; "/etc/x" or "../x" would not.
bool StaysInsideTheFolder(const std::filesystem::path& name) {
    if (name.empty() || name.has_root_path()) return false;
    for (const auto& part : name) {
        // Refused anywhere in the name, so even "a/../b" fails.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

GameObject& PrefabLibrary::Get(std::string_view name) {
    const std::string key(name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return *it->second;
    if (!StaysInsideTheFolder(key)) {
        throw LoadError("prefab \"" + key + "\": a prefab is named by its path inside " + directory_.string());
    }
    const auto file = directory_ / (key + ".json");
    // Holds the names whose loads are still under way, so meeting one again means a cycle.
    if (loading_.contains(key)) throw LoadError(file.string() + ": prefab " + key + " contains itself");
    loading_.insert(key);
    try {
        GameObject& prefab = SceneLoader::LoadTemplate(world_, file);
        loading_.erase(key);
        // Recorded only on success, so a failed prefab is tried afresh next time.
        loaded_[key] = &prefab;
        return prefab;
    } catch (...) {
        loading_.erase(key);
        throw;
    }
}

}  // namespace engine
