#pragma once

#include <SDL.h>

namespace platform {

// Whether the player is away from the window: it is minimised or hidden, or
// it lost the input focus it had. A window that never had the focus (no
// window manager) is not away for that.
class WindowPresence {
public:
    // Notes a window event; true when it changed whether the player is away.
    bool Note(const SDL_WindowEvent& window);
    bool away() const { return minimised_ || hidden_ || focusLost_; }

private:
    bool minimised_ = false;
    bool hidden_ = false;
    bool focusLost_ = false;
};

}  // namespace platform
