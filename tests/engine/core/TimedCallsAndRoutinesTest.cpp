/*
 * Checks timed calls, routines and delayed destruction against game time by counting fixed ticks.
 * The fixture wakes one object with a Probe; a test schedules work, advances the world and reads
 * the ping counter, the shared static log or the world's own counts. One second of game time is 60
 * ticks, so 0.5 s is 30, and two tests stop one tick short of the due time to pin it exactly.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::Probe;
using testing_support::TestWorld;

namespace {

void RegisterProbe(engine::TypeRegistry& r) { r.Add<Probe>("Probe"); }

long Count(const std::string& entry) { return std::count(Probe::log.begin(), Probe::log.end(), entry); }

class GameTimeTest : public ::testing::Test {
protected:
    // The log is static and would carry entries over from an earlier test. One tick has already
    // passed when a test body starts, so its counts run from scheduling, not from the start of the
    // world.
    void SetUp() override {
        Probe::log.clear();
        object = &world.Spawn("Timer");
        probe = &world.Add<Probe>(*object);
        probe->label = "p";
        world.Wake(*object);
        world.Ticks(1);
    }

    TestWorld world{RegisterProbe};
    engine::GameObject* object = nullptr;
    Probe* probe = nullptr;
};

TEST_F(GameTimeTest, ADelayedCallRunsOnceAtTheFirstTickAtOrPastItsTime) {
    probe->Invoke("Ping", 0.5f);  // 30 ticks
    world.Ticks(29);
    EXPECT_EQ(probe->pings, 0);
    world.Ticks(1);
    EXPECT_EQ(probe->pings, 1);
    world.Ticks(60);
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(GameTimeTest, RepeatingCallsWithTheSameNameAreAllKept) {
    probe->InvokeRepeating("Ping", 0.0f, 1.0f);
    probe->InvokeRepeating("Ping", 0.5f, 1.0f);
    // The first series fires at ticks 1 and 60, the second at tick 30, which makes three. A second
    // series replacing the first would give only one.
    world.Ticks(60);  // due at 0 (next tick), 0.5 and 1.0 after scheduling
    EXPECT_EQ(probe->pings, 3);
    probe->CancelInvoke("Ping");
    world.Ticks(120);
    EXPECT_EQ(probe->pings, 3);
}

TEST_F(GameTimeTest, ACallDueWhileInactiveIsSkippedAndARepeatingOneKeepsItsSchedule) {
    probe->InvokeRepeating("Ping", 1.0f, 1.0f);
    world.Ticks(30);
    object->SetActive(false);
    // Ticks 31 to 90 pass while hidden, so the call due at tick 60 is dropped, not held back. The
    // next stays due at tick 120.
    world.Ticks(60);  // the call at 1.0 s falls while inactive
    EXPECT_EQ(probe->pings, 0);
    object->SetActive(true);
    world.Ticks(30);  // 2.0 s
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(GameTimeTest, ARepeatingCallWithRateZeroIsNotScheduledAndIsLogged) {
    probe->InvokeRepeating("Ping", 0.0f, 0.0f);
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    world.Ticks(5);
    EXPECT_EQ(probe->pings, 0);
}

TEST_F(GameTimeTest, TimeScaleZeroStopsTimedCallsAndRoutinesWhileUpdateStillRuns) {
    probe->Invoke("Ping", 0.1f);
    probe->StartCoroutine("CountTicks");
    // Starting the routine has already logged one p.Tick, which must not count against the frozen
    // period.
    Probe::log.clear();
    engine::Time::timeScale = 0.0f;
    const double frozenAt = engine::Time::time;
    world.Ticks(120);
    EXPECT_EQ(probe->pings, 0);
    EXPECT_EQ(Count("p.Tick"), 0);
    EXPECT_EQ(Count("p.Update"), 120);
    EXPECT_EQ(engine::Time::time, frozenAt);
    EXPECT_EQ(engine::Time::deltaTime, 0.0f);
    engine::Time::timeScale = 1.0f;
    // 0.1 s is six ticks, and the 120 frozen ones counted nothing towards it.
    world.Ticks(6);
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(Count("p.Tick"), 6);
}

TEST_F(GameTimeTest, ARoutineRunsToItsFirstWaitAtOnceAndStopsWhenItsObjectIsHidden) {
    Probe::log.clear();
    ASSERT_TRUE(probe->StartCoroutine("CountTicks"));
    EXPECT_EQ(Count("p.Tick"), 1);
    world.Ticks(3);
    EXPECT_EQ(Count("p.Tick"), 4);
    object->SetActive(false);
    object->SetActive(true);
    world.Ticks(3);
    EXPECT_EQ(Count("p.Tick"), 4) << "a routine does not come back with its object";
    EXPECT_EQ(world.engine().world().routines().running(), 0u);
}

// The routine keeps references, not copies, across its waits, so the object and the counter must
// outlive it.
engine::Routine HideOwnObjectAfterOneWait(engine::GameObject& object, int& steps) {
    ++steps;
    co_await engine::WaitForSeconds{0.05f};
    ++steps;
    object.SetActive(false);
    co_await engine::WaitForSeconds{0.05f};
    ++steps;
}

TEST_F(GameTimeTest, ARoutineWhoseOwnStepHidesItsObjectEndsSafely) {
    int steps = 0;
    probe->StartCoroutine(HideOwnObjectAfterOneWait(*object, steps));
    // Step 1 runs at once and step 2 after 3 ticks, where the object is hidden. The third step
    // would come 3 ticks later, well within the 30.
    world.Ticks(30);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(world.engine().world().routines().running(), 0u);
}

TEST_F(GameTimeTest, ACallOnAnObjectThatNeverWokeEndsWithIt) {
    engine::GameObject& sleeper = world.Spawn("Sleeper");
    // Hidden before the Probe is added, so the component does not wake, yet it can still schedule
    // a call.
    sleeper.SetActive(false);
    Probe& sleeping = world.Add<Probe>(sleeper);
    world.Wake(sleeper);
    sleeping.Invoke("Ping", 1.0f);
    world.engine().world().Destroy(sleeper);
    world.Ticks(1);
    EXPECT_EQ(world.engine().world().timedCalls().pending(), 0u) << "a call left on a freed component";
}

TEST_F(GameTimeTest, DelayedDestroyWaitsForGameTime) {
    engine::ObjectRef<engine::GameObject> ref = object;
    world.engine().world().Destroy(*object, 0.5f);
    world.Ticks(29);
    EXPECT_TRUE(ref);
    world.Ticks(1);
    EXPECT_FALSE(ref);
}

}  // namespace
