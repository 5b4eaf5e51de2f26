/*
 * Turns the real time between two display frames into whole game ticks, then draws the world once
 * and measures what each part cost. Frame leads: it runs the due ticks, stops there if the session
 * wants to quit, and otherwise draws, captures and records. The draw list and the stats items are
 * members that Draw refills, so Finish can show the last frame again without rebuilding it.
 */
#include "app/FrameStep.h"

#include "app/SceneNumbers.h"
#include "app/Session.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Display.h"

#include <ostream>
#include <stdexcept>

namespace app {

FrameStep::FrameStep(Session& session, const Options& options, const engine::Clock& clock, engine::Display& display,
                     std::ostream& err)
    : session_(session), options_(options), clock_(clock), display_(display), err_(err), lastFrame_(clock.Seconds()) {
    if (options_.autoplay) autoPlayer_ = BuiltInPlayer::Make(session_.engine(), options_);
}

bool FrameStep::Frame() {
    const double frameStart = clock_.Seconds();
    // Resume moves lastFrame_ forward, so time spent away does not enter this difference.
    const double frameSeconds = frameStart - lastFrame_;
    lastFrame_ = frameStart;
    const int ticks = RunDueTicks(frameStart, frameSeconds);
    if (session_.quitRequested()) return false;
    const double ticked = clock_.Seconds();
    Draw();
    CaptureIfDue();
    stats_.Record(frameSeconds, ticks, ticked - frameStart, clock_.Seconds() - ticked);
    return true;
}

void FrameStep::Resume() { lastFrame_ = clock_.Seconds(); }

void FrameStep::Finish() {
    if (!options_.screenshot || screenshotTaken_) return;
    display_.Draw(list_, statsItems_);
    Capture();
}

// The ticks due; a quit ends them at once. P pauses only inside a level,
// as the level's own pause button does.
int FrameStep::RunDueTicks(double frameStart, double frameSeconds) {
    const int ticks = fixedStep_.Advance(frameSeconds);
    engine::InputSystem& input = session_.engine().input();
    for (int i = 0; i < ticks && !session_.quitRequested(); ++i) {
        if (autoPlayer_) autoPlayer_->Act();
        input.SetTickEnd(fixedStep_.TickEnd(i, frameStart));
        // Set again for each tick, because a tick can change the scene.
        input.SetPauseKeyIsBack(session_.engine().world().activeSceneIndex() > kFirstScene);
        session_.Tick();
    }
    return ticks;
}

void FrameStep::Draw() {
    list_.Build(session_.engine().world());
    statsItems_.clear();
    // These figures cover earlier frames only: Frame records the current one after drawing it.
    if (options_.fps) stats_.AppendDrawItems(statsItems_);
    display_.Draw(list_, statsItems_);
}

void FrameStep::CaptureIfDue() {
    if (!options_.screenshot || !options_.atTick || screenshotTaken_) return;
    if (session_.engine().tickCount() >= *options_.atTick) Capture();
}

// A picture that cannot be written is reported; the game goes on.
void FrameStep::Capture() {
    // Set before the write, so a picture that fails is not tried again on every later frame.
    screenshotTaken_ = true;
    try {
        display_.SaveScreenshot(*options_.screenshot);
        err_ << "skyquill: screenshot saved to " << options_.screenshot->string() << "\n";
    } catch (const std::runtime_error& e) {
        err_ << "skyquill: " << e.what() << "\n";
    }
}

}  // namespace app
