/*
 * Moves a due time on by one period a call and returns what is left until it.
 */
#include "platform/sdl/FramePacer.h"

namespace platform {

double FramePacer::WaitAfter(double now, double period) {
    due_ += period;
    if (!started_ || now >= due_) {
        started_ = true;
        due_ = now;
        return 0.0;
    }
    return due_ - now;
}

}  // namespace platform
