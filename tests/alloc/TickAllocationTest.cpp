// Heap allocations made by play ticks, counted by replacing operator new for
// this whole binary (so it is a test program of its own).
#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/ReplayRun.h"
#include "app/RunWatch.h"
#include "app/Session.h"
#include "game/weapons/LevelStage.h"
#include "support/TempDir.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/level/SceneController.h"
#include "game/weapons/HeadShotTextAnimation.h"
#include "game/weapons/HeadShotTextsPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <ostream>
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

// Head shots in a row against the level's pool of head-shot texts: after the
// pool is made, showing, rising and parking the texts allocates nothing.
struct HeadShotRow {
    const char* name;
    int shots;
    int ticksApart;
    // Shots that found a free text; the others show none.
    int shown;
    int showingAfter;
};

void PrintTo(const HeadShotRow& row, std::ostream* os) { *os << row.name; }

class HeadShotTextsInARow : public ::testing::TestWithParam<HeadShotRow> {
protected:
    static constexpr int kPooled = 8;
    static constexpr engine::Vector3 kHeadPoint{4.0f, 1.8f, 0.0f};
    // Placed in the pool's frame: the world point comes back rounded.
    static constexpr float kNear = 1e-4f;

    void SetUp() override {
        engine::GameObject& texts = stage_.world().Spawn("HeadShotTexts");
        texts.transform().setPosition({-40.0f, -20.0f, 0.0f});
        pool_ = &stage_.world().Add<game::HeadShotTextsPool>(texts);
        pool_->pooledObjectsParent = &texts;
        pool_->poolSize = kPooled;
        pool_->prefabObject = &stage_.engine().prefabs().Get("weapons/HeadShotText");
        stage_.world().Wake(texts);
        stage_.Ticks(1);
    }

    int Showing() {
        int count = 0;
        for (const auto& object : stage_.engine().world().objects()) {
            if (!object->isTemplate() && object->activeInHierarchy() &&
                object->GetComponent<game::HeadShotTextAnimation>()) {
                ++count;
            }
        }
        return count;
    }

    testing_support::LevelStage stage_;
    game::HeadShotTextsPool* pool_ = nullptr;
};

TEST_P(HeadShotTextsInARow, ShowFromThePoolWithoutAllocating) {
    const HeadShotRow& row = GetParam();
    int shown = 0;
    bool eachShownAtItsPoint = true;
    const uint64_t before = g_allocations;
    for (int shot = 0; shot < row.shots; ++shot) {
        if (engine::GameObject* text = game::HeadShotTextsPool::instance->Show(kHeadPoint)) {
            ++shown;
            // Stacked above a text still showing, never below its point.
            const engine::Vector3 at = text->transform().position();
            eachShownAtItsPoint = eachShownAtItsPoint && text->activeInHierarchy() &&
                                  std::abs(at.x - kHeadPoint.x) < kNear && at.y > kHeadPoint.y - kNear;
        }
        stage_.Ticks(row.ticksApart);
    }
    const uint64_t allocations = g_allocations - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(shown, row.shown);
    EXPECT_TRUE(eachShownAtItsPoint);
    EXPECT_EQ(Showing(), row.showingAfter);
}

// A text shows for 30 ticks.
INSTANTIATE_TEST_SUITE_P(Rows, HeadShotTextsInARow,
                         ::testing::Values(HeadShotRow{"One", 1, 1, 1, 1},
                                           HeadShotRow{"AsManyAsThePoolRapidly", 8, 1, 8, 8},
                                           HeadShotRow{"MoreThanThePoolRapidlyShowNoneWhileAllShow", 20, 1, 8, 8},
                                           HeadShotRow{"EachAfterTheLastHasGoneReusesTheFirst", 20, 40, 20, 0},
                                           HeadShotRow{"InTurnsAsTheOldestPark", 40, 5, 40, 5}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace app
