#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>

#include <gtest/gtest.h>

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

}  // namespace
