#include "platform/sdl/SdlClock.h"

#include <SDL.h>

namespace platform {

SdlClock::SdlClock() : start_(SDL_GetPerformanceCounter()) {}

double SdlClock::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace platform
