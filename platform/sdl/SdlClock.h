#pragma once

#include "engine/platform/Clock.h"

#include <cstdint>

namespace platform {

// Real time from SDL's performance counter, counted from construction.
class SdlClock final : public engine::Clock {
public:
    SdlClock();

    double Seconds() const override;

private:
    uint64_t start_;
};

}  // namespace platform
