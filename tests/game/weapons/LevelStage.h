#pragma once

#include "support/SilentSoundRegistry.h"
#include "support/StateWriter.h"

#include "support/TempDir.h"
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Objects.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/input/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameTypes.h"
#include "game/audio/AudioManager.h"
#include "game/level/SceneController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A level as the weapons and hazards see it: scene n loaded (an empty scene
// beside the real prefabs), a level controller that never runs by itself
// (its state is set by the test), a sound registry whose cues are recorded,
// and touches given in world points.
class LevelStage {
public:
    explicit LevelStage(int sceneIndex = 1, int activeBird = 0)
        : world_(game::RegisterGameTypes, PrepareAssets(assets_)) {
        world_.engine().LoadSceneNow(sceneIndex);
        world_.services().prefs().SetInt("ActiveBirdNumber", activeBird);
        MakeSoundRegistry();
        MakeLevelController();
    }

    TestWorld& world() { return world_; }
    engine::Engine& engine() { return world_.engine(); }
    game::SceneController& level() { return *level_; }

    void Ticks(int count) { world_.Ticks(count); }

    // A private field of the level controller, as the harness sets it.
    void SetLevelState(const std::string& field, const nlohmann::json& value) {
        testing_support::SetState(*level_, field, value);
    }
    void StartPlay() { SetLevelState("gameOver", false); }
    void StopPlay() { SetLevelState("gameOver", true); }
    void KillBoss() { SetLevelState("enemyBirdKilled", true); }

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

    // Touches at world points; each takes effect in the next tick.
    void TouchDown(int id, float worldX, float worldY = 0.0f) {
        engine().input().QueueTouchDown(id, engine::Camera::WorldToScreenPoint({worldX, worldY, 0.0f}));
    }
    void TouchUp(int id, float worldX, float worldY = 0.0f) {
        engine().input().QueueTouchUp(id, engine::Camera::WorldToScreenPoint({worldX, worldY, 0.0f}));
    }
    void TouchCancel(int id, float worldX, float worldY = 0.0f) {
        engine().input().QueueTouchCancel(id, engine::Camera::WorldToScreenPoint({worldX, worldY, 0.0f}));
    }

    // The cues started since the last call, in order.
    std::vector<std::string> TakeCues() {
        const auto& requests = backend().requests();
        std::vector<std::string> cues;
        for (std::size_t i = seenRequests_; i < requests.size(); ++i) {
            if (requests[i].kind == engine::AudioRequest::Play) cues.push_back(requests[i].clip);
        }
        seenRequests_ = requests.size();
        return cues;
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

    engine::NullAudioBackend& backend() { return static_cast<engine::NullAudioBackend&>(engine().audio().backend()); }

    void MakeSoundRegistry() {
        testing_support::MakeSilentSoundRegistry(
            world_, clips_,
            {"GunEmpty", "GunFiring1", "GunFiring2", "MetalHitExplosion", "EagleCry", "VultureCry", "OwlCry",
             "EnemyHitExplosion", "EnemyFeathersFlapping", "PlayerHitExplosion", "PlayerCryBulletBird"});
    }

    // Awake never runs: the test decides the level's state.
    void MakeLevelController() {
        engine::GameObject& object = world_.Spawn("Level");
        level_ = &world_.Add<game::SceneController>(object);
        game::SceneController::instance = level_;
        parking_ = &world_.Spawn("PooledBullets");
        parking_->transform().setPosition({-40.0f, -20.0f, 0.0f});
        world_.Wake(*parking_);
        level_->pooledBulletsParent = parking_;
        SetLevelState("gameOver", true);
    }

    engine::testing::TempDir assets_;
    TestWorld world_;
    std::deque<engine::AudioClip> clips_;
    game::SceneController* level_ = nullptr;
    engine::GameObject* parking_ = nullptr;
    std::size_t seenRequests_ = 0;
};

}  // namespace testing_support
