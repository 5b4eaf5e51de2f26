#pragma once

#include "engine/render/DrawItem.h"

#include <filesystem>
#include <span>

namespace engine {

class DrawList;
class FrameClient;

// The window (or canvas) the game shows in, with its renderer. It drives the
// frames: each handles the input that waited (touches into the engine's
// input, the back key), calls the client, then shows what the client drew.
class Display {
public:
    virtual ~Display() = default;

    // Frames until the client's Frame returns false or the player closes
    // the window.
    virtual void Run(FrameClient& client) = 0;

    // Draws a frame: the list, the platform's own panels (the advertisement
    // card, the share dialog) over it, then `topItems`, UI items in
    // reference pixels.
    virtual void Draw(const DrawList& list, std::span<const DrawItem> topItems) = 0;

    // Saves the frame drawn last as a PNG. Throws std::runtime_error naming
    // the file when it cannot be written.
    virtual void SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace engine
