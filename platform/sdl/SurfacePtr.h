#pragma once

#include <SDL.h>

#include <memory>

namespace platform {

// Owns an SDL surface in a unique_ptr.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace platform
