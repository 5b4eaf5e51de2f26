/*
 * Owns the SDL window and its renderer and switches between windowed and fullscreen. A toggle asks
 * SDL for desktop fullscreen, or to leave it, and sets a time for a check; FollowRealSize then
 * compares the X11 size with SDL's. On a mismatch it drops SDL's fullscreen and either covers the
 * display by hand or restores the windowed size. A toggle while covering goes through Uncover
 * instead.
 */
#include "platform/sdl/GameWindow.h"

#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/X11WindowSize.h"

#include <stdexcept>

namespace platform {

namespace {

constexpr int kDefaultRefreshRate = 60;
// The smallest window whose controls and counters still read.
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 270;
// Time for a window manager to apply a fullscreen toggle before the
// window's real size is compared with SDL's.
constexpr uint64_t kToggleSettleMs = 500;

}  // namespace

GameWindow::GameWindow(const std::string& title, Size size) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    renderer_ = RendererChoice::Make(window_);
    if (!renderer_) {
        // The destructor does not run when a constructor throws, so the window is released here.
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
}

GameWindow::~GameWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

GameWindow::Size GameWindow::size() const {
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

int GameWindow::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return kDefaultRefreshRate;
    return mode.refresh_rate;
}

void GameWindow::ToggleFullscreen() {
    // A covering window has no fullscreen flag in SDL, so the flag test below would take it for a
    // windowed one and save the display's size as windowed_.
    if (covering_) {
        Uncover();
        return;
    }
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullscreen) windowed_ = size();
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    checkAtMs_ = SDL_GetTicks64() + kToggleSettleMs;
}

void GameWindow::FollowRealSize() {
    if (checkAtMs_ == 0 || SDL_GetTicks64() < checkAtMs_) return;
    checkAtMs_ = 0;
    const std::optional<X11WindowSize::Size> real = X11WindowSize::Of(window_);
    const Size believed = size();
    // An unknown real size counts as a match, and the window is left alone.
    if (!real || (real->width == believed.width && real->height == believed.height)) return;
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, 0);
    if (fullscreen) {
        Cover();
    } else {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    }
}

void GameWindow::Cover() {
    SDL_Rect display{};
    // Without the display's bounds the window goes back to its windowed size and covering_ stays
    // false, so the next toggle asks SDL for fullscreen again.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    covering_ = true;
}

void GameWindow::Uncover() {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    // Centring uses the window's current size, so the size is restored first.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    covering_ = false;
}

}  // namespace platform
