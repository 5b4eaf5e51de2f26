#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/X11WindowSize.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Smaller than this the counters and controls no longer read.
TEST(GameWindow, CannotBeMadeSmallerThan480By270) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    const platform::SdlLibraries libraries{SDL_INIT_VIDEO};
    platform::GameWindow window("test", {640, 360});
    int width = 0;
    int height = 0;
    SDL_GetWindowMinimumSize(SDL_RenderGetWindow(window.renderer()), &width, &height);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 270);
}

// An X server of the test's own, 1920x1080, with no window manager.
class BareXServer {
public:
    BareXServer() : display_(":" + std::to_string(100 + ::getpid() % 800)) {
        if (!std::filesystem::exists(kXvfb)) return;
        const std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
        std::string args[] = {kXvfb, display_, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                        args[4].data(), args[5].data(), args[6].data(), nullptr};
        if (::posix_spawn(&pid_, kXvfb, nullptr, nullptr, argv, environ) != 0) pid_ = 0;
        for (int i = 0; pid_ != 0 && i < 100 && !std::filesystem::exists(socket); ++i) ::usleep(50'000);
    }
    ~BareXServer() {
        if (pid_ == 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool running() const { return pid_ != 0; }
    const std::string& display() const { return display_; }

private:
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";
    std::string display_;
    pid_t pid_ = 0;
};

// Frames as the display runs them, for longer than a window manager is given.
void RunFrames(platform::GameWindow& window) {
    for (int frame = 0; frame < 50; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        window.FollowRealSize();
        window.Present();
        SDL_Delay(15);
    }
}

// Says on stderr where the window's real size or the size drawn is not the one expected.
bool HasRealSize(platform::GameWindow& window, int width, int height) {
    const auto real = platform::X11WindowSize::Of(SDL_RenderGetWindow(window.renderer()));
    int drawnWidth = 0;
    int drawnHeight = 0;
    SDL_GetRendererOutputSize(window.renderer(), &drawnWidth, &drawnHeight);
    const bool right =
        real && real->width == width && real->height == height && drawnWidth == width && drawnHeight == height;
    if (!right) {
        std::fprintf(stderr, "expected %dx%d: the window is %dx%d, drawn %dx%d\n", width, height,
                     real ? real->width : 0, real ? real->height : 0, drawnWidth, drawnHeight);
    }
    return right;
}

// F11, twice over, in a window that starts at 1280x720.
bool EveryToggleFollowsTheRealWindow() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const platform::SdlLibraries libraries{SDL_INIT_VIDEO};
    platform::GameWindow window("test", {1280, 720});
    RunFrames(window);
    bool right = HasRealSize(window, 1280, 720);
    for (int press = 0; press < 2; ++press) {
        window.ToggleFullscreen();
        RunFrames(window);
        right = HasRealSize(window, 1920, 1080) && right;
        window.ToggleFullscreen();
        RunFrames(window);
        right = HasRealSize(window, 1280, 720) && right;
    }
    return right;
}

// Without a window manager the desktop's fullscreen is never applied while
// SDL believes it: the game drew 1920x1080 into a 1280x720 window, its
// bottom controls off screen. Each F11 must give the window the size drawn.
// The window lives in a child process, which ends without the exit checks
// of the sanitizers: the X and D-Bus libraries keep memory to the end.
TEST(GameWindow, FullscreenAndTheDrawnSizeFollowTheRealWindowWithoutAWindowManager) {
    const BareXServer server;
    if (!server.running()) GTEST_SKIP() << "no Xvfb";
    ::setenv("DISPLAY", server.display().c_str(), 1);
    EXPECT_EXIT(std::_Exit(EveryToggleFollowsTheRealWindow() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
