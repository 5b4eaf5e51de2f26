#pragma once

#include "app/BuiltInPlayer.h"
#include "app/FlightCourse.h"
#include "app/HandNoise.h"
#include "app/ScreenReader.h"

#include "engine/core/Vector2.h"

#include <array>
#include <cstdint>

namespace app {

// The built-in player with a person's limits: it acts on the screen as it
// was a reaction time ago, aims with an error, swipes a person's lengths at
// a person's speed and taps where a thumb lands, near the point it meant.
// Its errors come from dice of its own, seeded from the run's seed, so a
// seed replays the same run and the game's generator is left alone.
class CasualPlayer final : public BuiltInPlayer {
public:
    CasualPlayer(engine::Engine& engine, uint64_t seed);

    void Act() override;
    RunWatch::Outcome outcome() const override { return watch_.outcome(); }
    int64_t playTicks() const override { return playTicks_; }

    // Reaction times in ticks, the longest being how far back it remembers.
    static constexpr int kQuickestReaction = 12;
    static constexpr int kSlowestReaction = 18;

private:
    // A finger's touch: down, then moved `steps` times by `step`, then up.
    struct Stroke {
        bool down = false;
        engine::Vector2 at;  // where the finger is; the screen reports it in eighths
        engine::Vector2 step;
        int movesLeft = 0;
        int holdLeft = 0;
        // Ticks the hand rests after lifting, before it reads the screen again.
        int restAfter = 0;
        int restLeft = 0;
        // How old the sight is that this hand acts on.
        int reaction = kSlowestReaction;
    };

    void Remember();
    const ScreenReader::Sight& SeenAgo(int ticks) const;
    bool HasSeen(int ticks) const { return remembered_ > ticks; }
    void Reset();

    void Steer();
    void DecideSwipe(const ScreenReader::Sight& seen);
    void StartSwipe(bool up);
    void Shoot();
    void DecideTap(const ScreenReader::Sight& seen);
    void Tap(engine::Vector2 aimedAt, int hold, int rest);

    // Moves, holds or lifts a finger that is down; false when it was up.
    bool Continue(int finger, Stroke& stroke);
    void Lift(int finger, Stroke& stroke);
    int Reaction();
    engine::Vector2 Landing(engine::Vector2 aimedAt);

    engine::Engine& engine_;
    RunWatch watch_;
    ScreenReader reader_;
    const FlightCourse course_{false};
    HandNoise noise_;
    std::array<ScreenReader::Sight, kSlowestReaction + 1> memory_;
    int64_t remembered_ = 0;
    int64_t playTicks_ = 0;
    Stroke steering_;
    Stroke right_;
    float heightError_ = 0.0f;
    bool firing_ = false;
};

}  // namespace app
