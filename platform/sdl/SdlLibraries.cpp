/*
 * Ties the running time of the three libraries to one object's life, from constructor to
 * destructor.
 */
#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace platform {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

SdlLibraries::SdlLibraries(uint32_t sdlSubsystems) : subsystems_(sdlSubsystems) {
    if (SDL_InitSubSystem(subsystems_) != 0) Fail("SDL could not start");
    // A constructor that throws gets no destructor call, so a failing step must itself stop what
    // the earlier ones started.
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(subsystems_);
        Fail("SDL_ttf could not start");
    }
    // IMG_Init returns the formats it has ready, not 0 for success, so the PNG bit is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        TTF_Quit();
        SDL_QuitSubSystem(subsystems_);
        Fail("SDL_image could not start its PNG support");
    }
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace platform
