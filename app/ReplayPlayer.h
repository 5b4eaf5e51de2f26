#pragma once

#include "app/ReplayFile.h"

#include <cstddef>
#include <cstdint>

namespace engine {
class InputSystem;
}

namespace app {

// Plays a replay's input back: before each tick, queues what that tick saw
// when it was recorded, in the order it saw it.
class ReplayPlayer {
public:
    // The replay must outlive the player.
    explicit ReplayPlayer(const ReplayFile& replay) : replay_(replay) {}

    // Before the tick numbered `tick` runs.
    void Feed(engine::InputSystem& input, int64_t tick);
    // Once the recorded run's last tick has run.
    bool Finished(int64_t ticksRun) const { return ticksRun >= replay_.lastTick; }
    const ReplayFile& replay() const { return replay_; }

private:
    const ReplayFile& replay_;
    std::size_t next_ = 0;
};

}  // namespace app
