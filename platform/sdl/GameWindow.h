#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The desktop window: resizable (down to 480x270), high-DPI aware (drawing uses the drawable
// size), with the renderer RendererChoice takes. F11's fullscreen is the desktop's.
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
    void Present() { SDL_RenderPresent(renderer_); }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
