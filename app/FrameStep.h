#pragma once

#include "app/BuiltInPlayer.h"
#include "app/CommandLine.h"
#include "app/FixedStepClock.h"
#include "app/FrameStats.h"

#include "engine/platform/FrameClient.h"
#include "engine/render/DrawList.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Clock;
class Display;
}  // namespace engine

namespace app {

class Session;

// One display frame of a windowed run: the ticks real time has due since
// the last frame, each taking the input that happened by the real time it
// stands for (with the built-in player's touches before each under
// --autoplay), then the frame drawn with --fps's figures on top, and
// --screenshot's picture once --at-tick has run. Real time starts at
// construction; time the display was away is not the game's.
class FrameStep final : public engine::FrameClient {
public:
    FrameStep(Session& session, const Options& options, const engine::Clock& clock, engine::Display& display,
              std::ostream& err);

    // False once the game quits.
    bool Frame() override;
    void Resume() override;
    // As the run ends: the picture asked for and not yet taken, of the last frame.
    void Finish();

private:
    int RunDueTicks(double frameStart, double frameSeconds);
    void Draw();
    void CaptureIfDue();
    void Capture();

    Session& session_;
    const Options& options_;
    const engine::Clock& clock_;
    engine::Display& display_;
    std::ostream& err_;
    engine::DrawList list_;
    std::vector<engine::DrawItem> statsItems_;
    FixedStepClock fixedStep_;
    FrameStats stats_;
    std::unique_ptr<BuiltInPlayer> autoPlayer_;
    double lastFrame_;
    bool screenshotTaken_ = false;
};

}  // namespace app
