#pragma once

namespace platform {

// Keeps frames at the display's rate where presenting does not wait for it
// (SDL's software renderer, a hidden window): each frame is due one period
// after the last was due, so waits cut to whole milliseconds do not drift
// the rate. A frame presented late (or held back by the display) sets the
// beat again instead of hurrying the next ones.
class FramePacer {
public:
    // Seconds to wait after a frame presented at `now`.
    double WaitAfter(double now, double period);

private:
    double due_ = 0.0;
    bool started_ = false;
};

}  // namespace platform
