#pragma once

#include "support/StateWriter.h"

#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/services/RunServices.h"
#include "engine/ui/Text.h"
#include "game/ads_sharing/AdsSharingTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace level_testing {

// The small scenes under data/: 0 holds the long-lived sound registry and
// advertisement controller, as the menu does; 1 is a level with every page,
// label and template the controller needs; 2, 3 and 4 are copies of it under
// other scene numbers.
inline std::filesystem::path DataDir() {
    return std::filesystem::path(SKYQUILL_TEST_DATA_DIR).parent_path() / "game" / "level" / "data";
}

// One sound request as the null backend saw it.
struct Played {
    std::string clip;
    float volume;
    bool oneShot;
};

// A level started as the game starts one: the menu stand-in runs a tick,
// then the level loads and runs its first frame.
class LevelScene {
public:
    struct Setup {
        int scene = 1;
        int bird = 0;
        int magazine = 50;
    };

    explicit LevelScene(Setup setup) : world_(RegisterTypes, DataDir()) {
        engine().audio().clips().LoadRecipes(DataDir() / "sounds.json");
        auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine().audio().backend());
        backend.SetListener([this](const engine::AudioRequest& r) {
            if (r.kind == engine::AudioRequest::Play || r.kind == engine::AudioRequest::OneShot) {
                played_.push_back({r.clip, r.volume, r.kind == engine::AudioRequest::OneShot});
            }
        });
        prefs().SetInt("ActiveBirdNumber", setup.bird);
        prefs().SetInt("TotalBulletsPerRound", setup.magazine);
        engine().LoadSceneNow(0);
        engine().world().RequestSceneLoad(setup.scene);
        Ticks(2);
        played_.clear();
    }
    LevelScene() : LevelScene(Setup{}) {}

    static void RegisterTypes(engine::TypeRegistry& registry) {
        game::RegisterAudioTypes(registry);
        game::RegisterAdsSharingTypes(registry);
        game::RegisterLevelTypes(registry);
    }

    engine::Engine& engine() { return world_.engine(); }
    engine::RunServices& services() { return world_.services(); }
    engine::PreferenceStore& prefs() { return world_.services().prefs(); }
    game::SceneController& level() { return *game::SceneController::instance; }
    void Ticks(int count) { world_.Ticks(count); }
    void PressBack() {
        engine().input().QueueBackKey();
        Ticks(1);
    }

    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* found = engine().world().Find(path);
        if (!found) throw std::runtime_error("no object at " + std::string(path));
        return *found;
    }
    bool Shown(std::string_view path) { return Object(path).activeSelf(); }
    std::string Text(std::string_view path) { return Object(path).GetComponent<engine::Text>()->text; }

    // A registered field of the level controller, private state included.
    template <class V> V State(const std::string& field) { return Field(field)->write(&level()).template get<V>(); }
    void SetState(const std::string& field, const nlohmann::json& value) {
        testing_support::SetState(level(), field, value);
    }

    // Clips started since the last call.
    std::vector<Played> TakePlayed() { return std::exchange(played_, {}); }
    std::vector<std::string> TakeClips() {
        std::vector<std::string> clips;
        for (const Played& p : TakePlayed()) clips.push_back(p.clip);
        return clips;
    }

private:
    const engine::FieldInfo* Field(const std::string& field) {
        return world_.registry().Find("SceneController")->FindField(field);
    }

    testing_support::TestWorld world_;
    std::vector<Played> played_;
};

}  // namespace level_testing
