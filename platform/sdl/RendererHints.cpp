#include "platform/sdl/RendererHints.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

void RendererHints::Apply() {
    // Overwrite 0: the user's own value stays.
    setenv("LP_NUM_THREADS", kLlvmpipeThreads, 0);
    // At normal priority SDL keeps the environment's value over this one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace platform
