#include "platform/sdl/BrowserLauncher.h"
#include "platform/sdl/DesktopNotice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using platform::BrowserLauncher;
using platform::DesktopNotice;

namespace {

// Frames until the opener has ended, as the display's loop would.
void AdvanceUntilEnded(BrowserLauncher& launcher) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (launcher.HasRunningOpeners() && std::chrono::steady_clock::now() < giveUp) {
        launcher.Advance(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(launcher.HasRunningOpeners());
}

// The desktop's opener tells failure only by how it ends, after the call; the
// stand-ins here are the system's `true` and `false`.
TEST(BrowserLauncher, AnOpenerThatEndsInFailureShowsTheNotice) {
    for (const bool opens : {true, false}) {
        DesktopNotice notice;
        BrowserLauncher launcher(notice, opens ? "true" : "false");
        std::string error;
        ASSERT_TRUE(launcher.Launch("https://store.example/game", error)) << error;
        EXPECT_FALSE(notice.IsVisible()) << "the call does not wait for the opener";
        AdvanceUntilEnded(launcher);
        EXPECT_EQ(notice.IsVisible(), !opens) << (opens ? "true" : "false");
    }
}

TEST(BrowserLauncher, AnOpenerThatCannotStartIsReportedAtOnce) {
    DesktopNotice notice;
    BrowserLauncher launcher(notice, "skyquill-no-such-opener");
    std::string error;
    EXPECT_FALSE(launcher.Launch("https://store.example/game", error));
    EXPECT_NE(error.find("skyquill-no-such-opener"), std::string::npos) << error;
    EXPECT_FALSE(launcher.HasRunningOpeners());
}

}  // namespace
