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

private:
    bool fast_;
    double fastSeconds_ = 0.0;
};

}  // namespace platform
