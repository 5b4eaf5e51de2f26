#pragma once

#include "engine/core/Vector3.h"
#include "engine/input/Camera.h"
#include "engine/input/Touch.h"

namespace game {

// The red bird's gun fires at most once in this many seconds, its sparks alike.
inline constexpr float kRedBirdInterval = 0.15f;

// A touch's screen position on the world plane at depth 0.
inline engine::Vector3 TouchWorldPoint(const engine::Touch& touch) {
    return engine::Camera::ScreenToWorldPoint(touch.position);
}

// The right side of the world (x > 0) drives the gun; x = 0 drives nothing.
inline bool IsRightSide(engine::Vector3 world) { return world.x > 0.0f; }

// A touch that fires, throws a spark or ejects a casing: it began this tick
// on the right side.
inline bool IsFiringTouch(const engine::Touch& touch) {
    return touch.phase == engine::TouchPhase::Began && IsRightSide(TouchWorldPoint(touch));
}

}  // namespace game
