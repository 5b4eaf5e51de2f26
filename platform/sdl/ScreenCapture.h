#pragma once

#include <SDL.h>

#include <filesystem>

namespace platform {

// Writes what a renderer has drawn so far (before it presents) as a PNG.
class ScreenCapture {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    static void SavePng(SDL_Renderer* renderer, const std::filesystem::path& file);
};

}  // namespace platform
