#include "platform/sdl/SdlDisplay.h"

#include "engine/platform/Clock.h"
#include "engine/platform/FrameClient.h"
#include "platform/sdl/Overlay.h"
#include "platform/sdl/ScreenCapture.h"

#include <SDL.h>

namespace platform {

SdlDisplay::SdlDisplay(const engine::Platform::DisplayOptions& options, engine::InputSystem& input,
                       const engine::Clock& clock, std::vector<Overlay*> panels)
    : clock_(clock),
      panels_(std::move(panels)),
      window_(options.title, {options.width, options.height}),
      renderer_(window_.renderer(), options.spritesFolder),
      pump_(input, panels_) {
    const GameWindow::Size size = window_.size();
    pump_.SetWindowSize(size.width, size.height);
}

void SdlDisplay::Run(engine::FrameClient& client) {
    double lastFrame = clock_.Seconds();
    while (HandleEvents()) {
        const double frameStart = clock_.Seconds();
        AdvancePanels(frameStart - lastFrame);
        lastFrame = frameStart;
        if (!client.Frame()) return;
        window_.Present();
        Pace(frameStart);
    }
}

void SdlDisplay::Draw(const engine::DrawList& list, std::span<const engine::DrawItem> topItems) {
    overlayItems_.clear();
    for (const Overlay* panel : panels_) panel->AppendDrawItems(overlayItems_);
    overlayItems_.insert(overlayItems_.end(), topItems.begin(), topItems.end());
    renderer_.Draw(list, overlayItems_);
}

void SdlDisplay::SaveScreenshot(const std::filesystem::path& file) { ScreenCapture::SavePng(window_.renderer(), file); }

bool SdlDisplay::HandleEvents() {
    const EventPump::Outcome outcome = pump_.Poll();
    if (outcome.toggleFullscreen) window_.ToggleFullscreen();
    return !outcome.quit;
}

void SdlDisplay::AdvancePanels(double seconds) {
    for (Overlay* panel : panels_) panel->Advance(seconds);
}

void SdlDisplay::Pace(double frameStart) const {
    const double period = 1.0 / window_.refreshRate();
    const double spent = clock_.Seconds() - frameStart;
    if (spent < period / 2.0) SDL_Delay(static_cast<uint32_t>((period - spent) * 1000.0));
}

}  // namespace platform
