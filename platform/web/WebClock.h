#pragma once

#include "engine/platform/Clock.h"

namespace platform {

// The page's real time (performance.now). In fast mode, for tests, time
// instead moves on by the most ticks a frame may run at each frame, so the
// game plays as fast as the page can draw.
class WebClock final : public engine::Clock {
public:
    explicit WebClock(bool fast);

    double Seconds() const override;
    // Called once at the start of each frame.
    void BeginFrame();
    // An event's time stamp (milliseconds on the page's clock) in seconds of
    // this clock; in fast mode, undated, since the page's real time is not
    // the game's there.
    double EventSeconds(double timeStampMs) const;

private:
    bool fast_;
    double fastSeconds_ = 0.0;
};

}  // namespace platform
