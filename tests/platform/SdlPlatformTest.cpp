/*
 * Drives the desktop platform on SDL's dummy drivers, from the frame loop and its input to
 * screenshots, minimising and the lifetime of SDL's audio. The loop tests hand the display a
 * client made from a lambda, which both records what it sees and ends the run by returning false.
 * Where time matters, it is read from the platform's own clock.
 */
#include "PngFile.h"
#include "SoftwareScene.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameClient.h"
#include "engine/render/DrawList.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Settings.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

using platform_tests::kRed;
using platform_tests::LoadPng;
using platform_tests::Near;
using platform_tests::PixelOf;

namespace {

// Lets a test write its frame as a lambda: true asks for another frame, false ends the run. Resume
// is only counted, which the minimising test reads from inside its frame.
class CallbackClient final : public engine::FrameClient {
public:
    explicit CallbackClient(std::function<bool()> frame) : frame_(std::move(frame)) {}
    bool Frame() override { return frame_(); }
    void Resume() override { ++resumes; }

    int resumes = 0;

private:
    std::function<bool()> frame_;
};

// The desktop platform with a real window and SDL's software renderer on
// its dummy video driver (no display needed), at the smallest window size.
class SdlPlatformTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is made, so the driver is chosen before any platform in
    // this suite can start SDL's video.
    static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }

    // The tests keep the result in a local variable, so the display is destroyed before the
    // desktop and input it was opened with.
    std::unique_ptr<engine::Display> Open() {
        return desktop.OpenDisplay({"test", 480, 270, platform_tests::PlatformDataDir() / "sprites"}, input);
    }

    platform::SdlPlatform desktop;
    engine::InputSystem input;
};

TEST_F(SdlPlatformTest, TheDisplayRunsFramesUntilTheClientStops) {
    const auto display = Open();
    int frames = 0;
    // The count goes up before the comparison: the third call tests 3 < 3 and stops the loop.
    CallbackClient client([&frames] { return ++frames < 3; });
    display->Run(client);
    EXPECT_EQ(frames, 3);
}

// The advertisement card counts down in real time between frames, with no
// call from the game; the network is not ready while the card shows.
TEST_F(SdlPlatformTest, TheLoopMovesThePanelsOnByRealTime) {
    engine::Settings settings;
    settings.Set("ads.cardSeconds", 0.05);
    desktop.ConfigureClients(settings);
    engine::AdNetwork& ads = desktop.ads();
    ads.Initialize("1234", true);
    ads.Show();
    ASSERT_FALSE(ads.IsReady());
    const auto display = Open();
    // Read after the card is shown and the window opened, so the last check demands the full 0.05
    // seconds from here on.
    const double start = desktop.clock().Seconds();
    int frames = 0;
    // The cap of 120 makes a card that never ends fail the test instead of hanging it.
    CallbackClient client([&] { return !ads.IsReady() && ++frames < 120; });
    display->Run(client);
    EXPECT_TRUE(ads.IsReady()) << "the card still shows after " << frames << " frames";
    EXPECT_GE(desktop.clock().Seconds() - start, 0.05);
}

TEST_F(SdlPlatformTest, EventsWaitingAtAFrameReachTheEngineInput) {
    const auto display = Open();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 160;
    press.button.y = 90;
    ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
    size_t touches = 0;
    CallbackClient client([&] {
        input.BeginTick();
        touches = input.touches().size();
        // Stopping at the first frame means the press must have been delivered before that frame
        // ran.
        return false;
    });
    display->Run(client);
    EXPECT_EQ(touches, 1u);
}

TEST_F(SdlPlatformTest, AScreenshotIsTheFrameDrawnWithTheTopItems) {
    const auto display = Open();
    const engine::DrawList empty;
    engine::DrawItem cover;
    cover.kind = engine::DrawKind::UiImage;
    // Covers the whole 1920 by 1080 reference screen. The scene's own list is empty, so red in the
    // picture can come only from the top items.
    cover.rect = {0.0f, 0.0f, 1920.0f, 1080.0f};
    cover.color = {1.0f, 0.0f, 0.0f, 1.0f};
    display->Draw(empty, std::span(&cover, 1));
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "skyquill_display_shot.png";
    std::filesystem::remove(file);
    display->SaveScreenshot(file);

    const platform_tests::SurfacePtr picture = LoadPng(file);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The picture has the window's size, not the reference size.
    EXPECT_EQ(picture->w, 480);
    EXPECT_EQ(picture->h, 270);
    EXPECT_TRUE(Near(PixelOf(*picture, 240, 135), kRed));
}

// Runs as an SDL timer callback, on SDL's timer thread; SDL_PushEvent may be called from there.
// Returning 0 cancels the timer, so the window is restored once.
Uint32 PushRestored(Uint32, void*) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
    return 0;
}

// Minimised, the loop runs no frame until the window is back; then the
// client hears that time went by without it.
TEST_F(SdlPlatformTest, NoFrameRunsWhileTheWindowIsMinimised) {
    const auto display = Open();
    int frames = 0;
    double minimisedAt = 0.0;
    double backAt = 0.0;
    // The lambda needs the client that is built from it, so it goes through this pointer, which
    // must be set before Run.
    CallbackClient* self = nullptr;
    CallbackClient client([&] {
        if (++frames == 1) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_MINIMIZED;
            SDL_PushEvent(&event);
            minimisedAt = desktop.clock().Seconds();
            // The second frame has to wait for this timer. A loop that ignored the minimise event
            // would run it at once and miss the 0.19 seconds expected below.
            SDL_AddTimer(200, PushRestored, nullptr);
            return true;
        }
        backAt = desktop.clock().Seconds();
        EXPECT_EQ(self->resumes, 1) << "resumed before the first frame back";
        return false;
    });
    self = &client;
    display->Run(client);
    EXPECT_EQ(frames, 2);
    // A little under the timer's 200 ms, which leaves room for rounding between the two clocks.
    EXPECT_GE(backAt - minimisedAt, 0.19);
}

// Stopping SDL's audio waits for its device watcher, so the platform keeps
// it from the first opening (failed or not) and stops it only at its end.
TEST(SdlPlatformAudio, SdlsAudioIsHeldFromTheFirstOpeningUntilThePlatformEnds) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    {
        platform::SdlPlatform desktop;
        const engine::ClipLibrary clips;
        std::string error;
        // The returned backend is a temporary and is gone after this statement, so what keeps
        // audio initialised on the next line is the platform itself.
        ASSERT_NE(desktop.OpenAudio(clips, error), nullptr) << error;
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the mixer is gone, the platform's hold is not";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
