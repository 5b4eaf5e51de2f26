#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

namespace platform {

// A picture of the game's current frame without a display: the draw list
// drawn by the software renderer into a 1920x1080 picture, saved as PNG.
class HeadlessScreenshot {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    // Sprites come from <assets>/sprites. Throws std::runtime_error naming
    // the file when it cannot be written.
    static void Take(engine::Engine& engine, const std::filesystem::path& file);
};

}  // namespace platform
