#pragma once

#include "app/RunWatch.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

class Session;

// How a run went, as a replay of it must end the same: won or lost, the
// level's score, coins and diamonds, and the tick the boss went down.
class ReplayOutcome {
public:
    explicit ReplayOutcome(Session& session);

    // After every tick; reads the level's state in place, allocating nothing.
    void Note();
    // "won, score 7, coins 12, diamonds 0, boss down at tick 2069, 2100 ticks";
    // "no level in play, 600 ticks" on the menu.
    std::string Line() const;

private:
    Session& session_;
    RunWatch watch_;
    std::optional<int64_t> bossTick_;
};

}  // namespace app
