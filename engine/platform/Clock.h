#pragma once

namespace engine {

// The platform's real time, for the frame loop: seconds from a fixed start,
// never going back.
class Clock {
public:
    virtual ~Clock() = default;

    virtual double Seconds() const = 0;
};

}  // namespace engine
