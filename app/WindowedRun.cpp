#include "app/WindowedRun.h"

#include "app/AutoPlayer.h"
#include "app/HeadlessRun.h"
#include "app/Session.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/LoadError.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/DesktopAdNetwork.h"
#include "platform/sdl/DesktopSocialClient.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/FixedStepClock.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMixer.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr platform::GameWindow::Size kWindowSize{1280, 720};

double SecondsBetween(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sound through SDL_mixer when there is an audio device; the game stays
// silent (the null backend) when there is none.
void InstallMixer(Session& session, std::ostream& err) {
    std::string error;
    std::unique_ptr<platform::SdlMixer> mixer = platform::SdlMixer::Open(error);
    if (!mixer) {
        err << "skyquill: no sound (" << error << ")\n";
        return;
    }
    mixer->Prepare(session.engine().audio().clips());
    session.engine().audio().SetBackend(std::make_unique<platform::MixerAudioBackend>(std::move(mixer)));
}

// One windowed run: the SDL libraries, the desktop clients, the session,
// the window and what draws in it, torn down in the reverse order.
class WindowedGame {
public:
    WindowedGame(const Options& options, std::ostream& err);
    int Run();

private:
    bool RunFrame();
    void Draw();
    void CaptureIfDue();
    void Capture();
    void Pace(uint64_t frameStart) const;

    const Options& options_;
    std::ostream& err_;
    platform::SdlLibraries libraries_{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    platform::DesktopAdNetwork ads_;
    platform::DesktopSocialClient social_{[](const std::string& link) { SDL_SetClipboardText(link.c_str()); }};
    Session session_;
    platform::GameWindow window_{"Skyquill", kWindowSize};
    platform::DrawListRenderer renderer_;
    platform::EventPump pump_;
    engine::DrawList list_;
    std::vector<engine::DrawItem> overlayItems_;
    platform::FixedStepClock clock_;
    platform::FrameStats stats_;
    // With --autoplay, the built-in player's touches join the window's.
    std::optional<AutoPlayer> autoPlayer_;
    uint64_t lastFrame_ = 0;
    bool screenshotTaken_ = false;
};

WindowedGame::WindowedGame(const Options& options, std::ostream& err)
    : options_(options),
      err_(err),
      session_(options, Session::Clients{ads_, social_}),
      renderer_(window_.renderer(), session_.engine().options().assetsDir / "sprites"),
      pump_(session_.engine().input(), {&ads_, &social_}) {
    ads_.Configure(session_.services().settings);
    list_.sortingLayers().Apply(session_.services().settings.Find("sortingLayers"));
    InstallMixer(session_, err_);
    session_.appServices().SetUrlOpener([this](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) err_ << "skyquill: cannot open " << url << ": " << SDL_GetError() << "\n";
    });
    const platform::GameWindow::Size size = window_.size();
    pump_.SetWindowSize(size.width, size.height);
    if (options.autoplay) autoPlayer_.emplace(session_.engine());
}

int WindowedGame::Run() {
    session_.Start(options_.scene);
    lastFrame_ = SDL_GetPerformanceCounter();
    while (RunFrame()) {}
    if (options_.screenshot && !screenshotTaken_) {
        renderer_.Draw(list_, overlayItems_);
        Capture();
    }
    session_.Finish();
    return kExitOk;
}

// False once the window closes or the game quits.
bool WindowedGame::RunFrame() {
    const platform::EventPump::Outcome outcome = pump_.Poll();
    if (outcome.toggleFullscreen) window_.ToggleFullscreen();
    if (outcome.quit) return false;

    const uint64_t frameStart = SDL_GetPerformanceCounter();
    const double frameSeconds = SecondsBetween(lastFrame_, frameStart);
    lastFrame_ = frameStart;
    const int ticks = clock_.Advance(frameSeconds);
    for (int i = 0; i < ticks && !session_.quitRequested(); ++i) {
        if (autoPlayer_) autoPlayer_->Act();
        session_.Tick();
    }
    if (session_.quitRequested()) return false;
    const uint64_t ticked = SDL_GetPerformanceCounter();

    ads_.Advance(frameSeconds);
    social_.Advance(frameSeconds);
    Draw();
    CaptureIfDue();
    const uint64_t drawn = SDL_GetPerformanceCounter();
    window_.Present();
    stats_.Record(frameSeconds, ticks, SecondsBetween(frameStart, ticked), SecondsBetween(ticked, drawn));
    Pace(frameStart);
    return true;
}

void WindowedGame::Draw() {
    list_.Build(session_.engine());
    overlayItems_.clear();
    ads_.AppendDrawItems(overlayItems_);
    social_.AppendDrawItems(overlayItems_);
    if (options_.fps) stats_.AppendDrawItems(overlayItems_);
    renderer_.Draw(list_, overlayItems_);
}

void WindowedGame::CaptureIfDue() {
    if (!options_.screenshot || !options_.atTick || screenshotTaken_) return;
    if (session_.engine().tickCount() >= *options_.atTick) Capture();
}

// A picture that cannot be written is reported; the game goes on.
void WindowedGame::Capture() {
    screenshotTaken_ = true;
    try {
        platform::ScreenCapture::SavePng(window_.renderer(), *options_.screenshot);
        err_ << "skyquill: screenshot saved to " << options_.screenshot->string() << "\n";
    } catch (const std::runtime_error& e) {
        err_ << "skyquill: " << e.what() << "\n";
    }
}

// A display that does not hold presenting back (no vsync, a hidden
// window) would spin: wait out the rest of its frame.
void WindowedGame::Pace(uint64_t frameStart) const {
    const double period = 1.0 / window_.refreshRate();
    const double spent = SecondsBetween(frameStart, SDL_GetPerformanceCounter());
    if (spent < period / 2.0) SDL_Delay(static_cast<uint32_t>((period - spent) * 1000.0));
}

}  // namespace

int RunWindowed(const Options& options, std::ostream& err) {
    platform::EventPump::ConfigureHints();
    try {
        WindowedGame game(options, err);
        return game.Run();
    } catch (const engine::LoadError& e) {
        err << "skyquill: " << e.what() << "\n";
    } catch (const std::runtime_error& e) {
        err << "skyquill: " << e.what() << "\n";
    }
    return kExitBadInput;
}

}  // namespace app
