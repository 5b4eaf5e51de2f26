#include "platform/sdl/SdlClock.h"

#include <SDL.h>

namespace platform {

SdlClock::SdlClock() : start_(SDL_GetPerformanceCounter()), startTicks_(SDL_GetTicks()) {}

double SdlClock::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// A signed difference: an event from before the clock started is in the past,
// and the counter's wrap does no harm.
double SdlClock::EventSeconds(uint32_t timestamp) const {
    return static_cast<double>(static_cast<int32_t>(timestamp - startTicks_)) / 1000.0;
}

}  // namespace platform
