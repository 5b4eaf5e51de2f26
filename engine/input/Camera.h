#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The main camera: orthographic over the reference screen, so the view keeps
// the screen's 16:9 shape and the world scale is the same at any window size.
class Camera {
public:
    static constexpr float kDefaultHalfHeight = 10.0f;

    // World rectangle the camera sees.
    struct View {
        float left;
        float bottom;
        float right;
        float top;
    };

    // Reference pixels to the world plane at depth 0.
    static Vector3 ScreenToWorldPoint(Vector2 screenPx);
    // World point to reference pixels; z is ignored.
    static Vector2 WorldToScreenPoint(Vector3 world);

    static float halfHeight() { return halfHeight_; }
    static float halfWidth();
    static float pixelsPerUnit();
    static Vector2 position() { return position_; }
    static View view();
    // True when p lies in the view grown by margin world units on every side.
    static bool IsInView(Vector3 p, float margin = 0.0f);

    static void SetPosition(Vector2 centre) { position_ = centre; }
    // halfHeight must be positive.
    static void SetHalfHeight(float halfHeight) { halfHeight_ = halfHeight; }
    static void Reset();

private:
    static inline Vector2 position_{};
    static inline float halfHeight_ = kDefaultHalfHeight;
};

}  // namespace engine
