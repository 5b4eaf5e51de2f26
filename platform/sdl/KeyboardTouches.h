#pragma once

#include "engine/core/Vector2.h"

namespace engine {
class InputSystem;
}

namespace platform {

// The keyboard's stand-ins for a finger, queued as touches so the game's own
// swipe and tap rules apply: a flick is a short quick swipe on the left half
// (one flap), a tap a touch on the right half (one shot). Each has a touch id
// of its own, clear of the mouse's and the fingers'; the points are clear of
// every control and board of the menu and the levels (below the menu's bird
// and level tiles, above its buttons and the level's counters, beside the
// boards), so a key never presses one.
class KeyboardTouches {
public:
    enum class Flick { Up, Down };

    static constexpr int kFlickUpTouch = 100;
    static constexpr int kFlickDownTouch = 101;
    static constexpr int kTapTouch = 102;
    static constexpr engine::Vector2 kFlickLow{300.0f, 280.0f};
    static constexpr float kFlickLength = 80.0f;
    static constexpr double kFlickSeconds = 0.1;
    static constexpr engine::Vector2 kTapPoint{1700.0f, 345.0f};

    // From real time `time` on, the flick's moves dated over the next tenth
    // of a second, one a tick.
    static void QueueFlick(engine::InputSystem& input, Flick direction, double time);
    static void QueueTap(engine::InputSystem& input, double time);
};

}  // namespace platform
