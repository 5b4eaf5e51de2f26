#pragma once

#include "app/RunWatch.h"

#include <cstdint>
#include <memory>

namespace engine {
class Engine;
}

namespace app {

struct Options;

// A player the game can fly itself: before each tick it looks at the screen
// and queues the touches of that tick.
class BuiltInPlayer {
public:
    virtual ~BuiltInPlayer() = default;

    virtual void Act() = 0;
    virtual RunWatch::Outcome outcome() const = 0;
    // Ticks since the countdown page went away.
    virtual int64_t playTicks() const = 0;

    // The expert, or the casual player under --autoplay=casual, seeded from the run's seed.
    static std::unique_ptr<BuiltInPlayer> Make(engine::Engine& engine, const Options& options);
};

}  // namespace app
