/*
 * Checks that applying the renderer hints fills in defaults but keeps what the user has set. The
 * environment and SDL's hints belong to the whole process, so values are cleared or overwritten
 * before a case relies on them.
 */
#include "platform/sdl/RendererHints.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(RendererHints, GiveLlvmpipeOneThreadUnlessTheUserChoseACount) {
    struct Case {
        const char* userValue;  // null: not set
        std::string expected;
    };
    const Case cases[] = {{nullptr, platform::RendererHints::kLlvmpipeThreads}, {"6", "6"}, {"0", "0"}};
    for (const Case& c : cases) {
        c.userValue ? setenv("LP_NUM_THREADS", c.userValue, 1) : unsetenv("LP_NUM_THREADS");
        platform::RendererHints::Apply();
        EXPECT_EQ(std::string(std::getenv("LP_NUM_THREADS")), c.expected) << (c.userValue ? c.userValue : "unset");
    }
    unsetenv("LP_NUM_THREADS");
}

TEST(RendererHints, PresentSoftwareFramesStraightToTheWindowUnlessTheUserSaidOtherwise) {
    SDL_ResetHints();
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    platform::RendererHints::Apply();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");

    SDL_ResetHints();
    // SDL_GetHint also consults the environment variable of the hint's name, so the user's choice
    // counts without a call to SDL_SetHint.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "opengl", 1);
    platform::RendererHints::Apply();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "opengl");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    SDL_ResetHints();
}

}  // namespace
