#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// A picture cut into upright rectangles of whole tiles that are either
// fully opaque or partly see-through; tiles with nothing visible are left
// out. Opaque regions can be drawn without blending and empty ones not at
// all. A tile counts as opaque (or empty) only with a one-texel border that
// is too, so filtering at its edges never reaches a different kind.
struct PictureRegion {
    SDL_Rect texels{};
    bool opaque = false;
};

class PictureRegions {
public:
    static constexpr int kTile = 32;

    // The picture must be 32 bits a pixel.
    static std::vector<PictureRegion> Compute(SDL_Surface& picture);
};

}  // namespace platform
