/*
 * Checks which components the world updates each tick and in what order. Components of several
 * kinds write their hook names to the shared static Probe log; a test adds or removes some, runs
 * one tick and compares the log with the exact list expected. Scene 1 is loaded first, so its
 * level.Update entry leads each list of updates. Starts are logged as well, so tests about order
 * filter the log down to Update.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"

#include "engine/core/Objects.h"

#include <gtest/gtest.h>

using testing_support::Probe;
using testing_support::TestWorld;
using Log = std::vector<std::string>;

namespace {

// Never updates: the world need not walk it each tick.
class Quiet : public engine::Component {
public:
    void Start() override { Probe::log.push_back("quiet.Start"); }
};

// Updates only through its base.
class InheritedUpdate : public Probe {};

// Updates, but no registry knows its type.
class Unlisted : public engine::Component {
public:
    void Update() override { Probe::log.push_back("unlisted.Update"); }
};

// Unlisted is left out on purpose: its updates must run although the registry cannot tell that it
// has any.
void RegisterTypes(engine::TypeRegistry& r) {
    r.Add<Probe>("Probe");
    r.Add<Quiet>("Quiet");
    r.Add<InheritedUpdate>("InheritedUpdate");
}

class UpdateListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::log.clear();
        world.engine().LoadSceneNow(1);
        world.Ticks(1);
    }
    // Hands over the log and leaves it empty in one step, so the next reading starts from nothing.
    Log TakeLog() { return std::exchange(Probe::log, {}); }
    // Wakes the object while it is still empty, so components added afterwards join an object that
    // is already running.
    engine::GameObject& Live(const std::string& name) {
        engine::GameObject& object = world.Spawn(name);
        world.Wake(object);
        return object;
    }
    // The label is set after the component is added and before the next tick, so that tick's
    // entries carry it. T must have a label, as Probe and its subclasses do.
    template <class T> T& AddLabelled(engine::GameObject& object, const std::string& label) {
        T& probe = world.Add<T>(object);
        probe.label = label;
        return probe;
    }
    // Drops entries left from set-up, then keeps only the Update entries of a single tick; the
    // Start of a new component would otherwise appear among them.
    Log UpdatesOfOneTick() {
        TakeLog();
        world.Ticks(1);
        return Probe::TakeHook("Update");
    }
    TestWorld world{RegisterTypes};
};

TEST_F(UpdateListTest, UpdatesFollowCreationOrderAcrossTypesAndObjectsAddedWhileRunning) {
    engine::GameObject& first = Live("First");
    AddLabelled<Probe>(first, "a");
    world.Add<Quiet>(first);
    engine::GameObject& second = Live("Second");
    AddLabelled<InheritedUpdate>(second, "inherited");
    world.Add<Unlisted>(second);
    world.Ticks(1);
    // Added later to the older object: it updates after everything created before it.
    AddLabelled<Probe>(first, "late");

    EXPECT_EQ(UpdatesOfOneTick(),
              (Log{"level.Update", "a.Update", "inherited.Update", "unlisted.Update", "late.Update"}));
}

TEST_F(UpdateListTest, ADestroyedComponentLeavesTheUpdatesAndTheOthersKeepTheirOrder) {
    engine::GameObject& first = Live("First");
    AddLabelled<Probe>(first, "a");
    engine::GameObject& doomed = Live("Doomed");
    AddLabelled<Probe>(doomed, "doomed");
    world.Add<Quiet>(doomed);
    engine::GameObject& last = Live("Last");
    AddLabelled<Probe>(last, "b");
    world.Ticks(1);

    engine::Destroy(doomed);
    // The object is still allocated during this tick, but its update must already be skipped.
    EXPECT_EQ(UpdatesOfOneTick(), (Log{"level.Update", "a.Update", "b.Update"}));
    // Freed at the end of that tick: walking it again would read freed memory.
    EXPECT_EQ(UpdatesOfOneTick(), (Log{"level.Update", "a.Update", "b.Update"}));

    // A component added after the removal goes to the end, so the gap left by the destroyed one
    // does not disturb the order.
    engine::GameObject& after = Live("After");
    AddLabelled<Probe>(after, "c");
    EXPECT_EQ(UpdatesOfOneTick(), (Log{"level.Update", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(UpdateListTest, AComponentWithoutUpdateStillStartsAndAnInactiveOneIsSkipped) {
    engine::GameObject& object = Live("Holder");
    world.Add<Quiet>(object);
    AddLabelled<Probe>(object, "probe");
    TakeLog();
    world.Ticks(1);
    // Both starts come before the first update of the tick, even before that of the older level
    // object.
    EXPECT_EQ(TakeLog(), (Log{"quiet.Start", "probe.Start", "level.Update", "probe.Update"}));

    object.SetActive(false);
    EXPECT_EQ(UpdatesOfOneTick(), (Log{"level.Update"}));
    // The component returns to its old place in the updates when its object is shown again.
    object.SetActive(true);
    EXPECT_EQ(UpdatesOfOneTick(), (Log{"level.Update", "probe.Update"}));
}

}  // namespace
