#pragma once

#include "app/RunWatch.h"

#include "engine/core/PathRef.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// The built-in player. Before each tick it looks at what the screen shows
// (visible objects by tag, the head-up labels, the visible controls) and
// queues the touches a person would make: left-half swipes to steer, right-
// half taps to fire at the boss, a press on the reload control. The same
// seed and the same screen give the same touches.
class AutoPlayer {
public:
    explicit AutoPlayer(engine::Engine& engine);

    // Looks at the screen and queues this tick's touches.
    void Act();

    RunWatch::Outcome outcome() const { return watch_.outcome(); }
    // Ticks since the countdown page went away.
    int64_t playTicks() const { return playTicks_; }

private:
    struct Sighting {
        engine::Vector3 position;
        engine::Vector3 velocity;
    };
    // What is on screen this tick.
    struct Sight {
        std::optional<engine::Vector3> bird;
        std::optional<engine::Vector3> nextGap;
        std::optional<engine::Vector3> pickup;
        std::optional<engine::Vector3> boss;
        std::vector<Sighting> hazards;
        int ammo = 0;
        int coins = 0;
        bool reloadShown = false;
    };

    void Look();
    void LookAt(const engine::GameObject& object, engine::Vector3 bird);
    void NoteHazard(engine::Vector3 position);
    int ReadCount(engine::PathRef& labelAt) const;

    float TargetHeight() const;
    float AvoidHazards(float target) const;
    float KeepInGap(float target) const;
    void Steer(float target);
    void Flap();
    void Dive();
    void LiftSteeringFinger();
    float AimHeight() const;
    bool Aimed() const;
    void Fire();
    void LiftFireFinger();
    void Reload();

    engine::Engine& engine_;
    RunWatch watch_;
    // The head-up labels and the reload control, kept from one tick to the next.
    engine::PathRef ammoLabel_;
    engine::PathRef coinLabel_;
    engine::PathRef reloadControl_;
    Sight sight_;
    std::vector<Sighting> lastHazards_;
    std::optional<engine::Vector3> lastBird_;
    engine::Vector3 birdVelocity_;
    std::optional<engine::Vector3> lastBoss_;
    engine::Vector3 bossVelocity_;
    int64_t playTicks_ = 0;
    bool diamondSeen_ = false;

    // The steering finger: held down on the left half between swipes.
    enum class Swipe { None, Pressed, Up, Down };
    Swipe swipe_ = Swipe::None;
    engine::Vector2 fingerAt_;
    bool fireFingerDown_ = false;
    int ticksSinceShot_ = 0;
    bool reloadFingerDown_ = false;
    engine::Vector2 reloadAt_;
    int ticksSinceReload_ = 0;
};

}  // namespace app
