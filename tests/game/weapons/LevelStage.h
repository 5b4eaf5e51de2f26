#pragma once

#include "support/LevelState.h"
#include "support/SilentSoundRegistry.h"
#include "support/SoundRecorder.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "support/WorldTouches.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Objects.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameTypes.h"
#include "game/level/SceneController.h"

#include <deque>
#include <filesystem>
#include <string>

namespace testing_support {

// A level as the weapons and hazards see it: scene n loaded (an empty scene
// beside the real prefabs), a level controller that never runs by itself
// (its state is set by the test), a sound registry whose cues are recorded,
// and touches given in world points.
class LevelStage {
public:
    explicit LevelStage(int sceneIndex = 1, int activeBird = 0)
        : world_(game::RegisterGameTypes, PrepareAssets(assets_)),
          sounds_(world_.engine()),
          touches_(world_.engine().input()) {
        world_.engine().LoadSceneNow(sceneIndex);
        world_.services().prefs().SetInt("ActiveBirdNumber", activeBird);
        MakeSoundRegistry();
        MakeLevelController();
    }

    TestWorld& world() { return world_; }
    engine::Engine& engine() { return world_.engine(); }
    game::SceneController& level() { return state_.controller(); }
    const LevelState& state() const { return state_; }
    SoundRecorder& sounds() { return sounds_; }
    WorldTouches& touches() { return touches_; }

    void Ticks(int count) { world_.Ticks(count); }

    // A template's copy, awake, placed at a world point.
    engine::GameObject& Spawn(const std::string& prefab, engine::Vector3 at = {},
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& copy = engine::Instantiate(engine().prefabs().Get(prefab), parent);
        copy.transform().setPosition(at);
        return copy;
    }
    engine::GameObject& Empty(const std::string& name, engine::Vector3 at = {}) {
        engine::GameObject& object = world_.Spawn(name);
        object.transform().setPosition(at);
        world_.Wake(object);
        return object;
    }

private:
    // Empty scenes beside the game's real prefabs.
    static std::filesystem::path PrepareAssets(const engine::testing::TempDir& dir) {
        std::filesystem::create_directories(dir / "scenes");
        for (int scene = 0; scene <= 3; ++scene) {
            engine::testing::WriteFile(dir.path() / "scenes" / (std::to_string(scene) + ".json"), R"({"objects": []})");
        }
        std::filesystem::create_directory_symlink(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "prefabs",
                                                  dir / "prefabs");
        return dir.path();
    }

    void MakeSoundRegistry() {
        testing_support::MakeSilentSoundRegistry(
            world_, clips_,
            {"GunEmpty", "GunFiring1", "GunFiring2", "MetalHitExplosion", "EagleCry", "VultureCry", "OwlCry",
             "EnemyHitExplosion", "EnemyFeathersFlapping", "PlayerHitExplosion", "PlayerCryBulletBird"});
    }

    // Play stays stopped until the test starts it.
    void MakeLevelController() {
        game::SceneController& level = LevelState::MakeIdleController(world_);
        engine::GameObject& parking = world_.Spawn("PooledBullets");
        parking.transform().setPosition({-40.0f, -20.0f, 0.0f});
        world_.Wake(parking);
        level.pooledBulletsParent = &parking;
        state_.StopPlay();
    }

    engine::testing::TempDir assets_;
    TestWorld world_;
    SoundRecorder sounds_;
    WorldTouches touches_;
    LevelState state_;
    std::deque<engine::AudioClip> clips_;
};

}  // namespace testing_support
