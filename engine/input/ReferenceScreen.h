#pragma once

namespace engine {

// The landscape screen every position on screen is measured in, whatever the
// window: reference pixels, origin bottom-left, y up.
struct ReferenceScreen {
    static constexpr float kWidth = 1920.0f;
    static constexpr float kHeight = 1080.0f;
};

}  // namespace engine
