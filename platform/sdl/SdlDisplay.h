#pragma once

#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/GameWindow.h"

#include <vector>

namespace platform {

class Overlay;

// The desktop window as the game's display. Each frame handles SDL's waiting
// events (F11 toggling fullscreen), moves the panels on by the frame's real
// time, runs the client's frame and presents it; a display that does not
// hold presenting back (no vsync, a hidden window) is waited out so the
// loop does not spin.
class SdlDisplay final : public engine::Display {
public:
    // The panels take the touches while they show and are drawn over the
    // game, in this order.
    SdlDisplay(const engine::Platform::DisplayOptions& options, engine::InputSystem& input, const engine::Clock& clock,
               std::vector<Overlay*> panels);

    void Run(engine::FrameClient& client) override;
    void Draw(const engine::DrawList& list, std::span<const engine::DrawItem> topItems) override;
    void SaveScreenshot(const std::filesystem::path& file) override;

private:
    // False once the player closes the window.
    bool HandleEvents();
    void AdvancePanels(double seconds);
    void Pace(double frameStart) const;

    const engine::Clock& clock_;
    std::vector<Overlay*> panels_;
    GameWindow window_;
    DrawListRenderer renderer_;
    EventPump pump_;
    std::vector<engine::DrawItem> overlayItems_;
};

}  // namespace platform
