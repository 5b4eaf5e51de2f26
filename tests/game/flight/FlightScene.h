#pragma once

#include "support/LevelState.h"
#include "support/SilentSoundRegistry.h"
#include "support/SoundRecorder.h"
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTypes.h"
#include "game/flight/FlightTypes.h"
#include "game/flight/PlayerController.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneController.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace flight_testing {

// One log of what the bird reports, in order: "event:OnPlayerDied" for a
// channel raise, "sound:PickupCoin" for a cue played.
inline std::vector<std::string> reports;

// Listens on the bird's five channels while enabled, as the level does.
class ChannelListener : public engine::Component {
public:
    // What the level does on a death, besides the log.
    std::function<void()> onDied;

    void OnEnable() override {
        game::PlayerController::OnPlayerScored.Subscribe<&ChannelListener::Scored>(this);
        game::PlayerController::OnCoinCollected.Subscribe<&ChannelListener::Coin>(this);
        game::PlayerController::OnDiamondCollected.Subscribe<&ChannelListener::Diamond>(this);
        game::PlayerController::OnPlayerDied.Subscribe<&ChannelListener::Died>(this);
        game::PlayerController::OnPlayerStruck.Subscribe<&ChannelListener::Struck>(this);
    }
    void OnDisable() override {
        game::PlayerController::OnPlayerScored.Unsubscribe<&ChannelListener::Scored>(this);
        game::PlayerController::OnCoinCollected.Unsubscribe<&ChannelListener::Coin>(this);
        game::PlayerController::OnDiamondCollected.Unsubscribe<&ChannelListener::Diamond>(this);
        game::PlayerController::OnPlayerDied.Unsubscribe<&ChannelListener::Died>(this);
        game::PlayerController::OnPlayerStruck.Unsubscribe<&ChannelListener::Struck>(this);
    }

private:
    void Scored() { reports.push_back("event:OnPlayerScored"); }
    void Coin() { reports.push_back("event:OnCoinCollected"); }
    void Diamond() { reports.push_back("event:OnDiamondCollected"); }
    void Died() {
        reports.push_back("event:OnPlayerDied");
        if (onDied) onDied();
    }
    void Struck() { reports.push_back("event:OnPlayerStruck"); }
};

// A level for the flight components: the level controller's state and four
// hearts (the third under a group that a test may hide), the left touch
// marker, the sound registry, and helpers to build birds and things to meet.
// The controller's own steps do not run; tests drive its state directly.
class FlightScene {
public:
    FlightScene()
        : world_([](engine::TypeRegistry& r) {
              game::RegisterAudioTypes(r);
              game::RegisterLevelTypes(r);
              game::RegisterFlightTypes(r);
              r.Add<ChannelListener>("ChannelListener");
          }),
          sounds_(world_.engine(), [](const testing_support::SoundRecorder::Played& played) {
              reports.push_back("sound:" + played.clip);
          }) {
        reports.clear();
        BuildLevel();
        BuildAudio();
        engine::GameObject& listener = world_.Spawn("Listener");
        // The level's death step stops the run at once.
        world_.Add<ChannelListener>(listener).onDied = [this] { state_.StopPlay(); };
        world_.Wake(listener);
    }

    engine::Engine& engine() { return world_.engine(); }
    engine::InputSystem& input() { return world_.engine().input(); }
    game::SceneController& level() { return state_.controller(); }
    const testing_support::LevelState& state() const { return state_; }
    void Ticks(int count) { world_.Ticks(count); }
    std::vector<std::string> TakeReports() { return std::exchange(reports, {}); }

    engine::GameObject& heart(int number) { return *hearts_[static_cast<std::size_t>(number - 1)]; }
    engine::GameObject& heartGroup3() { return *heartGroup3_; }
    engine::GameObject& marker() { return *marker_; }

    void ShowHearts(std::array<bool, 4> shown) {
        for (int i = 0; i < 4; ++i) hearts_[static_cast<std::size_t>(i)]->SetActive(shown[static_cast<std::size_t>(i)]);
    }

    // A bird with no gravity, so its motion is only what the test gives it,
    // started and flying (one tick) unless the test says otherwise.
    game::PlayerController& Bird(engine::Vector2 at = {-12.0f, 0.0f}, bool start = true) {
        engine::GameObject& bird = world_.Spawn("Bird");
        bird.tag = "Player";
        bird.transform().setLocalPosition(at);
        birdBody_ = &world_.Add<engine::Rigidbody2D>(bird);
        birdBody_->gravityScale = 0.0f;
        birdBody_->linearDrag = 0.0f;  // flight sets its own
        auto& shape = world_.Add<engine::CircleCollider2D>(bird);
        shape.radius = 0.5f;
        shape.isTrigger = true;
        auto& controller = world_.Add<game::PlayerController>(bird);
        controller.tapForce = 600.0f;
        controller.downForce = 600.0f;
        controller.tiltSmooth = 2.0f;
        controller.backForce = 1.5f;
        controller.upRotation = 30;
        controller.downAngleRotation = -10;
        controller.maxSwipeTime = 0.5f;
        controller.maxSwipeDist = 100.0f;
        world_.Wake(bird);
        if (start) Ticks(1);
        return controller;
    }
    engine::Rigidbody2D& birdBody() { return *birdBody_; }

    // A trigger box with a tag, woken at once.
    engine::GameObject& Thing(const std::string& tag, engine::Vector2 at = {-12.0f, 0.0f}) {
        engine::GameObject& thing = world_.Spawn(tag);
        thing.tag = tag;
        thing.transform().setLocalPosition(at);
        auto& box = world_.Add<engine::BoxCollider2D>(thing);
        box.isTrigger = true;
        world_.Wake(thing);
        return thing;
    }

    template <class T> T& Add(engine::GameObject& object) { return world_.Add<T>(object); }
    engine::GameObject& Spawn(const std::string& name, engine::GameObject* parent = nullptr) {
        return world_.Spawn(name, parent);
    }
    void Wake(engine::GameObject& object) { world_.Wake(object); }

private:
    void BuildLevel() {
        game::SceneController& level = testing_support::LevelState::MakeIdleController(world_);
        engine::GameObject& hud = world_.Spawn("HUD");
        heartGroup3_ = &world_.Spawn("Group3", &hud);
        for (int i = 1; i <= 4; ++i) {
            engine::GameObject* parent = i == 3 ? heartGroup3_ : &hud;
            hearts_[static_cast<std::size_t>(i - 1)] = &world_.Spawn("Heart" + std::to_string(i), parent);
        }
        world_.Wake(hud);
        level.playerHealthPage1 = hearts_[0];
        level.playerHealthPage2 = hearts_[1];
        level.playerHealthPage3 = hearts_[2];
        level.playerHealthPage4 = hearts_[3];
        marker_ = &world_.Spawn("TouchHandleLeft");
        marker_->SetActive(false);
        level.touchHandleLeftPass = marker_;
    }

    void BuildAudio() {
        testing_support::MakeSilentSoundRegistry(world_, clips_,
                                                 {"PlayerTap", "Swipe", "PickupCoin", "PickupLife", "PlayerCryPillar",
                                                  "PlayerCryBulletBird", "PlayerHitExplosion"},
                                                 "Audio");
    }

    std::deque<engine::AudioClip> clips_;
    testing_support::TestWorld world_;
    testing_support::SoundRecorder sounds_;
    testing_support::LevelState state_;
    std::array<engine::GameObject*, 4> hearts_{};
    engine::GameObject* heartGroup3_ = nullptr;
    engine::GameObject* marker_ = nullptr;
    engine::Rigidbody2D* birdBody_ = nullptr;
};

// The bird's turn about z in (-180, 180].
inline float ZAngle(const game::PlayerController& bird) {
    const float z = bird.transform().eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

}  // namespace flight_testing
