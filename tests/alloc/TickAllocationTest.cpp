// Heap allocations made by play ticks, counted by replacing operator new for
// this whole binary (so it is a test program of its own).
#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/ReplayRun.h"
#include "app/RunWatch.h"
#include "app/Session.h"
#include "support/TempDir.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/level/SceneController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <tuple>

namespace {

// This thread's allocations only: the save writer allocates on its own.
thread_local uint64_t g_allocations = 0;

void* CountedAllocation(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedAllocation(std::size_t size, std::align_val_t alignment) {
    ++g_allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(align, (std::max(size, std::size_t{1}) + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return CountedAlignedAllocation(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return CountedAlignedAllocation(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace app {
namespace {

constexpr int kCountedTicks = 10'000;
// Into play far enough for columns, hazards, pickups, the boss and a first
// head shot to have been out (level one's eagle flies in for about 28 s);
// pools and lists are at their working size.
constexpr int kWarmUpTicks = 600 + 40 * engine::Time::kTicksPerSecond;
// Far more than any magazine takes off: the boss outlives the count.
constexpr int kBossHealth = 1'000'000;

// A level, and whether the run is recorded (--record) as it plays.
class TickAllocations : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
    void SetUp() override {
        Options options;
        options.headless = true;
        options.seed = 5;
        options.seedGiven = true;
        options.scene = level();
        // A fresh preference file: every point scored is a best score, saved.
        options.prefs = dir_ / "prefs.json";
        if (recorded()) options.record = dir_ / "run.replay";
        session_.emplace(options);
        if (recorded()) replayRun_.emplace(*session_, options, nullptr);
        session_->Start(level());
        WarmUp();
    }

    int level() const { return std::get<0>(GetParam()); }
    bool recorded() const { return std::get<1>(GetParam()); }

    // A lost run starts the level again, outside what is counted; the new
    // run warms up in full, as its pools start empty.
    void WarmUp() {
        player_.emplace(session_->engine());
        for (int i = 0; i < kWarmUpTicks; ++i) {
            if (!playing()) {
                session_->engine().world().RequestSceneLoad(level());
                ++restarts_;
                session_->Tick();
                player_.emplace(session_->engine());
                i = 0;
            }
            Tick();
        }
    }

    bool playing() const { return player_->outcome() == RunWatch::Outcome::Playing; }

    void KeepBossAlive() {
        engine::Engine& engine = session_->engine();
        if (engine.world().activeSceneIndex() != level()) return;
        for (engine::Component* c : engine.world().components()) {
            if (auto* controller = dynamic_cast<game::SceneController*>(c)) {
                controller->eagleCurrentHealth = std::max(controller->eagleCurrentHealth, kBossHealth);
            }
        }
    }

    // What one tick of the tick thread allocated.
    uint64_t Tick() {
        KeepBossAlive();
        const uint64_t before = g_allocations;
        player_->Act();
        session_->Tick();
        return g_allocations - before;
    }

    engine::testing::TempDir dir_;
    std::optional<Session> session_;
    std::optional<ReplayRun> replayRun_;
    std::optional<AutoPlayer> player_;
    int restarts_ = 0;
};

TEST_P(TickAllocations, PlayTicksAllocateNothing) {
    uint64_t allocations = 0;
    int ticksThatAllocated = 0;
    int firstAllocatingTick = -1;
    for (int tick = 0; tick < kCountedTicks; ++tick) {
        if (!playing()) WarmUp();
        const uint64_t made = Tick();
        if (made == 0) continue;
        allocations += made;
        ++ticksThatAllocated;
        if (firstAllocatingTick < 0) firstAllocatingTick = tick;
    }
    RecordProperty("restarts", restarts_);
    EXPECT_EQ(allocations, 0u) << ticksThatAllocated << " of " << kCountedTicks
                               << " ticks allocated, the first at counted tick " << firstAllocatingTick;
}

INSTANTIATE_TEST_SUITE_P(Levels, TickAllocations, ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Bool()),
                         [](const auto& row) {
                             return "Level" + std::to_string(std::get<0>(row.param)) +
                                    (std::get<1>(row.param) ? "Recorded" : "");
                         });

}  // namespace
}  // namespace app
