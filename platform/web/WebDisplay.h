#pragma once

#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "platform/web/DrawBatch.h"
#include "platform/web/WebInput.h"

#include <vector>

namespace platform {

class Overlay;
class WebClock;

// The page's canvas as the game's display. The browser drives the frames
// (requestAnimationFrame, or as fast as it can in fast mode), so Run only
// starts them and returns at once; they go on until the client's Frame
// returns false. A frame is drawn by one call into the page's renderer; after
// each the page hears it is done (and stores a preference file that changed).
// While it lives the page's events reach it through PageCalls.
class WebDisplay final : public engine::Display {
public:
    WebDisplay(engine::InputSystem& input, WebClock& clock, std::vector<Overlay*> panels, bool fast);
    ~WebDisplay() override;

    void Run(engine::FrameClient& client) override;
    void Draw(const engine::DrawList& list, std::span<const engine::DrawItem> topItems) override;
    // The browser keeps no files: throws std::runtime_error.
    void SaveScreenshot(const std::filesystem::path& file) override;

    WebInput& input() { return input_; }
    // An event's time stamp (page milliseconds) on the game's clock.
    double EventSeconds(double timeStampMs) const;
    // The game went out of sight (the page hidden, the phone upright) or
    // came back: frames stop meanwhile, and the time away is not played.
    void SetVisible(bool visible);

private:
    static void FrameCallback(void* display);
    void RunFrame();
    void AdvancePanels(double seconds);

    WebClock& clock_;
    std::vector<Overlay*> panels_;
    WebInput input_;
    DrawBatch batch_;
    std::vector<engine::DrawItem> overlayItems_;
    engine::FrameClient* client_ = nullptr;
    bool fast_;
    bool running_ = false;
    double lastFrame_ = 0.0;
};

}  // namespace platform
