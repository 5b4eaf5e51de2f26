/*
 * Plays key presses as complete touches by queueing every step at once, with later steps dated
 * ahead.
 */
#include "platform/sdl/KeyboardTouches.h"

#include "engine/input/InputSystem.h"

namespace platform {

namespace {

constexpr int kFlickMoves = 6;  // a tenth of a second of ticks

}  // namespace

void KeyboardTouches::QueueFlick(engine::InputSystem& input, Flick direction, double time) {
    const bool up = direction == Flick::Up;
    const int touch = up ? kFlickUpTouch : kFlickDownTouch;
    const float sign = up ? 1.0f : -1.0f;
    // An up flick runs from y 280 to 360 and a down flick from 360 to 280, so both cover the same
    // stretch.
    const engine::Vector2 start = up ? kFlickLow : engine::Vector2{kFlickLow.x, kFlickLow.y + kFlickLength};
    input.QueueTouchDown(touch, start, time);
    engine::Vector2 at = start;
    for (int move = 1; move <= kFlickMoves; ++move) {
        // Position and time use the same fraction: move 3 of 6 is 40 pixels along and 0.05 seconds
        // in. The last move lands exactly on the end point, where the release follows.
        const float done = static_cast<float>(move) / static_cast<float>(kFlickMoves);
        at = {start.x, start.y + sign * kFlickLength * done};
        input.QueueTouchMove(touch, at, time + kFlickSeconds * done);
    }
    input.QueueTouchUp(touch, at, time + kFlickSeconds);
}

void KeyboardTouches::QueueTap(engine::InputSystem& input, double time) {
    input.QueueTouchDown(kTapTouch, kTapPoint, time);
    input.QueueTouchUp(kTapTouch, kTapPoint, time);
}

}  // namespace platform
