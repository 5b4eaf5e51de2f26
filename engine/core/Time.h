#pragma once

#include <cstdint>

namespace engine {

// Game time. Class-wide like the game's own rules expect; the engine writes it
// at the start of every tick and a reset for tests clears it.
struct Time {
    static constexpr int kTicksPerSecond = 60;
    static constexpr float kTickSeconds = 1.0f / kTicksPerSecond;
    // A timed call or wait is due at the first tick at or past its time, less this.
    static constexpr double kDueSlack = 1e-6;

    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline float timeScale = 1.0f;
    static inline int64_t frameCount = 0;

    static void Reset() {
        deltaTime = 0.0f;
        unscaledDeltaTime = 0.0f;
        time = 0.0;
        unscaledTime = 0.0;
        timeScale = 1.0f;
        frameCount = 0;
    }
};

}  // namespace engine
