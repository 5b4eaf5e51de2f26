#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform {

// The desktop window: resizable (down to 480x270), high-DPI aware (drawing uses the drawable
// size), with the renderer RendererChoice takes. F11's fullscreen is the desktop's; where the
// desktop does not apply it (an X server without a window manager), the window covers the
// display itself, borderless, so what is drawn always fits the window's real size.
// Throws std::runtime_error with SDL's message when no window can be made.
class GameWindow {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    GameWindow(const std::string& title, Size size);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // In the units of mouse events.
    Size size() const;
    // The display's frames a second; 60 when it does not say.
    int refreshRate() const;

    void ToggleFullscreen();
    // Once a frame: a while after a toggle, a window whose real size is not
    // the one SDL draws for is made that size.
    void FollowRealSize();
    void Present() { SDL_RenderPresent(renderer_); }

private:
    void Cover();
    void Uncover();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Size windowed_;           // before fullscreen
    bool covering_ = false;   // the display, borderless, in place of the desktop's fullscreen
    uint64_t checkAtMs_ = 0;  // 0: no toggle to check
};

}  // namespace platform
