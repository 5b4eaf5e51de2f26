#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/X11WindowSize.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

void ExpectRealSize(platform::GameWindow& window, int width, int height) {
    const auto real = platform::X11WindowSize::Of(SDL_RenderGetWindow(window.renderer()));
    ASSERT_TRUE(real);
    EXPECT_EQ(real->width, width);
    EXPECT_EQ(real->height, height);
    int drawnWidth = 0;
    int drawnHeight = 0;
    SDL_GetRendererOutputSize(window.renderer(), &drawnWidth, &drawnHeight);
    EXPECT_EQ(drawnWidth, width) << "drawn as wide as the window";
    EXPECT_EQ(drawnHeight, height) << "drawn as high as the window";
}

// Without a window manager the desktop's fullscreen is never applied while
// SDL believes it: the game drew 1920x1080 into a 1280x720 window, its
// bottom controls off screen. Each F11 must give the window the size drawn.
TEST(GameWindow, FullscreenAndTheDrawnSizeFollowTheRealWindowWithoutAWindowManager) {
    const BareXServer server;
    if (!server.running()) GTEST_SKIP() << "no Xvfb";
    ::setenv("DISPLAY", server.display().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const platform::SdlLibraries libraries{SDL_INIT_VIDEO};
    platform::GameWindow window("test", {1280, 720});
    RunFrames(window);
    ExpectRealSize(window, 1280, 720);
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        window.ToggleFullscreen();
        RunFrames(window);
        ExpectRealSize(window, 1920, 1080);
        window.ToggleFullscreen();
        RunFrames(window);
        ExpectRealSize(window, 1280, 720);
    }
}

}  // namespace
