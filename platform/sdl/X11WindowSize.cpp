/*
 * Gets the native window handle from SDL and asks the X server for its attributes; nullopt when
 * either call fails.
 */
#include "platform/sdl/X11WindowSize.h"

#include <SDL_syswm.h>

namespace platform {

std::optional<X11WindowSize::Size> X11WindowSize::Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling info, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return std::nullopt;
    return Size{attributes.width, attributes.height};
}

}  // namespace platform
