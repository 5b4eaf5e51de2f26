#pragma once

#include "support/LevelState.h"
#include "support/SoundRecorder.h"
#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/services/RunServices.h"
#include "engine/ui/Text.h"
#include "game/ads_sharing/AdsSharingTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneController.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace level_testing {

// The small scenes under data/: 0 holds the long-lived sound registry and
// advertisement controller, as the menu does; 1 is a level with every page,
// label and template the controller needs; 2, 3 and 4 are copies of it under
// other scene numbers.
inline std::filesystem::path DataDir() {
    return std::filesystem::path(SKYQUILL_TEST_DATA_DIR).parent_path() / "game" / "level" / "data";
}

// A level started as the game starts one: the menu stand-in runs a tick,
// then the level loads and runs its first frame.
class LevelScene {
public:
    struct Setup {
        int scene = 1;
        int bird = 0;
        int magazine = 50;
    };

    explicit LevelScene(Setup setup) : world_(RegisterTypes, DataDir()), sounds_(world_.engine()) {
        engine().audio().clips().LoadRecipes(DataDir() / "sounds.json");
        prefs().SetInt("ActiveBirdNumber", setup.bird);
        prefs().SetInt("TotalBulletsPerRound", setup.magazine);
        engine().LoadSceneNow(0);
        engine().world().RequestSceneLoad(setup.scene);
        Ticks(2);
        sounds_.TakePlayed();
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
    game::SceneController& level() { return state_.controller(); }
    const testing_support::LevelState& state() const { return state_; }
    testing_support::SoundRecorder& sounds() { return sounds_; }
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

private:
    testing_support::TestWorld world_;
    testing_support::SoundRecorder sounds_;
    testing_support::LevelState state_;
};

}  // namespace level_testing
