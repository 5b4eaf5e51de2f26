#pragma once

#include "engine/platform/Clock.h"

#include <cstdint>

namespace platform {

// Real time from SDL's performance counter, counted from construction.
class SdlClock final : public engine::Clock {
public:
    SdlClock();

    double Seconds() const override;
    // An SDL event's timestamp (SDL's milliseconds) on this clock.
    double EventSeconds(uint32_t timestamp) const;

private:
    uint64_t start_;
    uint32_t startTicks_;
};

}  // namespace platform
