#pragma once

#include "app/BuiltInPlayer.h"
#include "app/FlightCourse.h"
#include "app/ScreenReader.h"

#include "engine/core/Vector2.h"

#include <cstdint>

namespace app {

// The expert built-in player. Before each tick it looks at what the screen shows
// (visible objects by tag, the head-up labels, the visible controls) and
// queues the touches a person would make: left-half swipes to steer, right-
// half taps to fire at the boss, a press on the reload control. The same
// seed and the same screen give the same touches.
class AutoPlayer final : public BuiltInPlayer {
public:
    explicit AutoPlayer(engine::Engine& engine);

    // Looks at the screen and queues this tick's touches.
    void Act() override;

    RunWatch::Outcome outcome() const override { return watch_.outcome(); }
    int64_t playTicks() const override { return playTicks_; }

private:
    void Steer(float target);
    void Flap();
    void Dive();
    void LiftSteeringFinger();
    bool Aimed() const;
    void Fire();
    void LiftFireFinger();
    void Reload();

    engine::Engine& engine_;
    RunWatch watch_;
    ScreenReader reader_;
    const FlightCourse course_{true};
    int64_t playTicks_ = 0;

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
