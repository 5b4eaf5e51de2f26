// The scene and prefab loader: any file, as a scene (its objects built and
// woken) and as a prefab template, loads or gives a LoadError, never a
// crash. The game's own scenes and prefabs sit beside it, so includes and
// prefab references of the seeds resolve.

#include "FuzzFolder.h"

#include "engine/core/TypeRegistry.h"
#include "engine/data/LoadError.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/services/RunServices.h"
#include "game/GameTypes.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kFuzzedScene = 99;

struct Assets {
    Assets() : folder("scenes") {
        const std::filesystem::path shipped = SKYQUILL_ASSETS_DIR;
        for (const char* part : {"scenes", "prefabs"}) {
            std::filesystem::copy(shipped / part, folder.path() / part, std::filesystem::copy_options::recursive);
        }
        engine::RegisterEngineTypes(registry);
        game::RegisterGameTypes(registry);
    }

    fuzz::FuzzFolder folder;
    engine::TypeRegistry registry;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Assets assets;
    assets.folder.Write("scenes/" + std::to_string(kFuzzedScene) + ".json", data, size);
    assets.folder.Write("prefabs/Fuzzed.json", data, size);
    engine::RunServices services;
    engine::Engine engine(assets.registry, services.app(), engine::Engine::Options{assets.folder.path(), 1});
    try {
        engine.LoadSceneNow(kFuzzedScene);
    } catch (const engine::LoadError&) {}
    try {
        engine.prefabs().Get("Fuzzed");
    } catch (const engine::LoadError&) {}
    return 0;
}
