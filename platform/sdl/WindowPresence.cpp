/*
 * Keeps three separate flags from window events and reports only changes of their combined state.
 * If focus is lost and the window is then minimised, the first event returns true and the second
 * false.
 */
#include "platform/sdl/WindowPresence.h"

namespace platform {

bool WindowPresence::Note(const SDL_WindowEvent& window) {
    const bool wasAway = away();
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
        default: break;
    }
    return away() != wasAway;
}

}  // namespace platform
