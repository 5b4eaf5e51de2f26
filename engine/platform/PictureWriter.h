#pragma once

#include <filesystem>

namespace engine {

class DrawList;

// Draws a frame into a picture file with no display, for screenshots of
// runs without a window.
class PictureWriter {
public:
    virtual ~PictureWriter() = default;

    // Sprites come from <spritesFolder>/<name>.svg. Throws std::runtime_error
    // naming the file when it cannot be written.
    virtual void Write(const DrawList& list, const std::filesystem::path& spritesFolder,
                       const std::filesystem::path& file) = 0;
};

}  // namespace engine
