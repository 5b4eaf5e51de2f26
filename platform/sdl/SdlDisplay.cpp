/*
 * Runs the game's frame loop on an SDL window. Each turn handles events, then either waits while
 * the player is away or advances the panels, has the client make its frame, presents it and sleeps
 * until the next one is due. Draw puts the panels' items and the caller's top items into one
 * reused list and hands it to the renderer with the game's own.
 */
#include "platform/sdl/SdlDisplay.h"

#include "engine/platform/FrameClient.h"
#include "platform/common/Overlay.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SdlClock.h"

#include <SDL.h>

#include <utility>

namespace platform {

namespace {

// How long the loop sleeps at most while waiting for the player's return.
constexpr int kAwayWaitMilliseconds = 100;

}  // namespace

SdlDisplay::SdlDisplay(const engine::Platform::DisplayOptions& options, engine::InputSystem& input,
                       const SdlClock& clock, std::vector<Overlay*> panels, AwayHandler onAway)
    : clock_(clock),
      panels_(std::move(panels)),
      onAway_(std::move(onAway)),
      window_(options.title, {options.width, options.height}),
      renderer_(window_.renderer(), options.spritesFolder),
      pump_(input, clock, panels_) {
    const GameWindow::Size size = window_.size();
    pump_.SetWindowSize(size.width, size.height);
}

void SdlDisplay::Run(engine::FrameClient& client) {
    double lastFrame = clock_.Seconds();
    while (HandleEvents()) {
        if (pump_.away()) {
            // With a null pointer the event stays queued, so the next HandleEvents still sees it.
            SDL_WaitEventTimeout(nullptr, kAwayWaitMilliseconds);
            continue;
        }
        const double frameStart = clock_.Seconds();
        if (std::exchange(returned_, false)) {
            // The time away is dropped: after 30 seconds the panels advance by 0, not by 30.
            lastFrame = frameStart;
            client.Resume();
        }
        AdvancePanels(frameStart - lastFrame);
        lastFrame = frameStart;
        if (!client.Frame()) return;
        window_.Present();
        Pace();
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
    const bool wasAway = pump_.away();
    const EventPump::Outcome outcome = pump_.Poll();
    if (outcome.toggleFullscreen) window_.ToggleFullscreen();
    window_.FollowRealSize();
    // Only the net change over a poll is reported; leaving and returning within one poll calls
    // nothing.
    if (pump_.away() != wasAway) NoteAway(pump_.away());
    return !outcome.quit;
}

void SdlDisplay::NoteAway(bool away) {
    // Run clears this flag before its next frame and calls Resume there, after onAway_ has been
    // told.
    if (!away) returned_ = true;
    if (onAway_) onAway_(away);
}

void SdlDisplay::AdvancePanels(double seconds) {
    for (Overlay* panel : panels_) panel->Advance(seconds);
}

void SdlDisplay::Pace() {
    const double wait = pacer_.WaitAfter(clock_.Seconds(), 1.0 / window_.refreshRate());
    // The cast cuts to whole milliseconds, 12.7 to 12; the pacer's due time is unaffected, so the
    // lost parts do not add up.
    if (wait > 0.0) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
}

}  // namespace platform
