#include "platform/web/WebClock.h"

#include "engine/input/InputSystem.h"

#include <emscripten.h>

namespace platform {

namespace {

// Five ticks of 1/60 s: what the fixed step catches up at most in a frame.
constexpr double kFastFrameSeconds = 5.0 / 60.0;

}  // namespace

WebClock::WebClock(bool fast) : fast_(fast) {}

double WebClock::Seconds() const { return fast_ ? fastSeconds_ : emscripten_get_now() / 1000.0; }

double WebClock::EventSeconds(double timeStampMs) const {
    return fast_ ? engine::InputSystem::kUndated : timeStampMs / 1000.0;
}

void WebClock::BeginFrame() {
    if (fast_) fastSeconds_ += kFastFrameSeconds;
}

}  // namespace platform
