#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/RunWatch.h"
#include "app/Session.h"
#include "support/TempDir.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/level/SceneController.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace app {
namespace {

constexpr int64_t kTicksAMinute = 60 * engine::Time::kTicksPerSecond;
// Far more than any magazine takes off: the boss outlives the soak.
constexpr int kBossHealth = 1'000'000;

// Two minutes of play a level in the normal tests; `make soak` asks for 30.
int64_t SoakMinutes() {
    const char* soak = std::getenv("SKYQUILL_SOAK");
    return soak ? 30 : 2;
}

// Bytes the program holds on the heap now (the sanitizers keep their own).
std::size_t LiveHeapBytes() { return mallinfo2().uordblks; }

class LevelSoak : public ::testing::TestWithParam<int> {
protected:
    void Start() {
        Options options;
        options.headless = true;
        options.seed = 11;
        options.seedGiven = true;
        options.scene = GetParam();
        options.prefs = dir_ / "prefs.json";
        session_.emplace(options);
        session_->Start(GetParam());
        player_.emplace(session_->engine());
    }

    // The level is kept in play: the boss never falls, a lost run starts again.
    void Tick() {
        engine::Engine& engine = session_->engine();
        if (engine.world().activeSceneIndex() == GetParam()) {
            for (engine::Component* c : engine.world().components()) {
                if (auto* level = dynamic_cast<game::SceneController*>(c)) {
                    level->eagleCurrentHealth = std::max(level->eagleCurrentHealth, kBossHealth);
                }
            }
        }
        if (player_->outcome() != RunWatch::Outcome::Playing) {
            engine.world().RequestSceneLoad(GetParam());
            ++restarts_;
            player_.emplace(engine);
        }
        player_->Act();
        session_->Tick();
    }

    engine::testing::TempDir dir_;
    std::optional<Session> session_;
    std::optional<AutoPlayer> player_;
    int restarts_ = 0;
};

TEST_P(LevelSoak, PlaysForMinutesWithTheHeapFlatAfterTheFirst) {
    Start();
    std::size_t afterFirstMinute = 0;
    std::size_t highest = 0;
    const int64_t minutes = SoakMinutes();
    for (int64_t minute = 1; minute <= minutes; ++minute) {
        for (int64_t i = 0; i < kTicksAMinute; ++i) Tick();
        const std::size_t live = LiveHeapBytes();
        if (minute == 1) afterFirstMinute = live;
        highest = std::max(highest, live);
    }
    const std::size_t growth = highest - afterFirstMinute;
    RecordProperty("restarts", restarts_);
    RecordProperty("heapGrowthBytes", std::to_string(growth));
#if !defined(__SANITIZE_ADDRESS__)
    // A request log or a pool that grows with play shows here (a few MB an hour).
    EXPECT_LE(growth, std::size_t{512} << 10)
        << "after the first minute " << afterFirstMinute << " bytes, at most " << highest;
#endif
    EXPECT_GT(session_->engine().tickCount(), minutes * kTicksAMinute - 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSoak, ::testing::Values(1, 2, 3),
                         [](const auto& row) { return "Level" + std::to_string(row.param); });

}  // namespace
}  // namespace app
