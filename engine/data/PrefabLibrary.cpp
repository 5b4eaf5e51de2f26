#include "engine/data/PrefabLibrary.h"

#include "engine/data/LoadError.h"
#include "engine/data/SceneLoader.h"

namespace engine {

GameObject& PrefabLibrary::Get(std::string_view name) {
    const std::string key(name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return *it->second;
    const auto file = directory_ / (key + ".json");
    if (loading_.contains(key)) throw LoadError(file.string() + ": prefab " + key + " contains itself");
    loading_.insert(key);
    try {
        GameObject& prefab = SceneLoader::LoadTemplate(world_, file);
        loading_.erase(key);
        loaded_[key] = &prefab;
        return prefab;
    } catch (...) {
        loading_.erase(key);
        throw;
    }
}

}  // namespace engine
