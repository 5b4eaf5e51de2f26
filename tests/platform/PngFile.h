/*
 * Loads a saved picture into a surface that frees itself and reads single pixels back as Rgb, so
 * tests can compare them with the colour constants.
 */
#pragma once

#include "SoftwareScene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace platform_tests {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture saved by the game; null when it cannot be read (IMG_GetError says why).
inline SurfacePtr LoadPng(const std::filesystem::path& file) { return SurfacePtr(IMG_Load(file.c_str())); }

inline Rgb PixelOf(SDL_Surface& picture, int x, int y) {
    SDL_LockSurface(&picture);
    const auto* row = static_cast<const uint8_t*>(picture.pixels) + static_cast<std::ptrdiff_t>(y) * picture.pitch;
    uint32_t pixel = 0;
    // Copies only the pixel's own bytes into a zeroed word, as a format may use fewer than four.
    // The caller keeps x and y inside the picture; nothing here checks them.
    std::memcpy(&pixel, row + x * picture.format->BytesPerPixel, picture.format->BytesPerPixel);
    SDL_UnlockSurface(&picture);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, picture.format, &r, &g, &b);
    return {r, g, b};
}

}  // namespace platform_tests
