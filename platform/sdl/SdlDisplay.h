#pragma once

#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GameWindow.h"

#include <functional>
#include <vector>

namespace platform {

class Overlay;
class SdlClock;

// The desktop window as the game's display. Each frame handles SDL's waiting
// events (F11 toggling fullscreen), moves the panels on by the frame's real
// time, runs the client's frame and presents it; a display that does not
// hold presenting back (no vsync, a hidden window) is waited out to its
// rate, so the loop neither spins nor draws frames nobody sees. While the player is away from the window (see
// WindowPresence) no frame runs and the loop sleeps on SDL's events; on the
// way out and back `onAway` hears of it, and the client resumes.
class SdlDisplay final : public engine::Display {
public:
    using AwayHandler = std::function<void(bool away)>;

    // The panels take the touches while they show and are drawn over the
    // game, in this order.
    SdlDisplay(const engine::Platform::DisplayOptions& options, engine::InputSystem& input, const SdlClock& clock,
               std::vector<Overlay*> panels, AwayHandler onAway = {});

    void Run(engine::FrameClient& client) override;
    void Draw(const engine::DrawList& list, std::span<const engine::DrawItem> topItems) override;
    void SaveScreenshot(const std::filesystem::path& file) override;

private:
    // False once the player closes the window.
    bool HandleEvents();
    void NoteAway(bool away);
    void AdvancePanels(double seconds);
    void Pace();

    const SdlClock& clock_;
    std::vector<Overlay*> panels_;
    AwayHandler onAway_;
    bool returned_ = false;  // back from away since the last frame
    GameWindow window_;
    DrawListRenderer renderer_;
    EventPump pump_;
    FramePacer pacer_;
    std::vector<engine::DrawItem> overlayItems_;
};

}  // namespace platform
