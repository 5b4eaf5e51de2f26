#pragma once

#include <SDL.h>

#include <optional>

namespace platform {

// A window's size as the X server has it, which SDL's own may not be: a
// fullscreen asked of a server without a window manager is never applied,
// while SDL takes it to be.
class X11WindowSize {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Nothing where the window is not an X window.
    static std::optional<Size> Of(SDL_Window* window);
};

}  // namespace platform
