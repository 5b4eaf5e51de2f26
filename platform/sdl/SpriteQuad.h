#pragma once

#include <SDL.h>

#include <array>

namespace platform {

// Where a picture lands in the window: a box (window pixels, y down), turned
// clockwise about a pivot inside it, maybe mirrored, showing the part of
// the picture in source (fractions of its width and height).
struct SpriteQuad {
    SDL_FRect target{};
    double angle = 0.0;
    SDL_FPoint pivot{};  // from the box's top-left
    bool flipX = false;
    bool flipY = false;
    SDL_FRect source{0.0f, 0.0f, 1.0f, 1.0f};

    // Top-left, top-right, bottom-right, bottom-left of the box as drawn.
    std::array<SDL_FPoint, 4> Corners() const;
    // The picture's coordinates (0..1) at those corners.
    std::array<SDL_FPoint, 4> TextureCoordinates() const;
    // The smallest upright box holding the drawn corners.
    SDL_FRect Bounds() const;
    bool IsUpright() const { return angle == 0.0 && !flipX && !flipY; }
    // The part of this quad that shows the part of the picture in `part`
    // (fractions of the whole picture); for upright quads.
    SpriteQuad Part(const SDL_FRect& part) const;
};

}  // namespace platform
