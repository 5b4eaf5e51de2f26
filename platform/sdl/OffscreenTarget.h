#pragma once

#include <SDL.h>

namespace platform {

// A picture in memory with SDL's software renderer drawing into it: no
// window and no video driver needed. Throws std::runtime_error when SDL
// cannot make either.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The colour at a pixel, origin top-left.
    SDL_Color PixelAt(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
