/*
 * Pins down the order in which the engine calls component hooks, from loading a scene to unloading
 * it. Tests drive a TestWorld through loads, activations, clones and ticks, while Probe components
 * add "label.Hook" lines to one shared log. Taking the log also empties it, so an expectation
 * covers just the calls made since the last take, and the steps depend on their written order.
 * SpareStartTest builds on the same fixture for objects that are woken and then hidden before
 * their first Start.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"

#include "engine/core/Objects.h"
#include "engine/data/PrefabLibrary.h"

#include <gtest/gtest.h>

using testing_support::Probe;
using testing_support::TestWorld;
using Log = std::vector<std::string>;

namespace {

void RegisterProbe(engine::TypeRegistry& r) { r.Add<Probe>("Probe"); }

class LifecycleTest : public ::testing::Test {
protected:
    // The log is static and outlives a fixture, while the world is new for each test. Clearing
    // here, after the world is constructed, drops lines left by an earlier test.
    void SetUp() override { Probe::log.clear(); }
    Log TakeLog() { return std::exchange(Probe::log, {}); }
    TestWorld world{RegisterProbe};
};

// Awake and OnEnable run in pairs, object by object, inside the load itself. Start waits for the
// first tick, where all three Starts come before any Update. The inactive sleeper adds no line to
// either log.
TEST_F(LifecycleTest, LoadedObjectsWakeInFileOrderAndStartBeforeTheirFirstUpdate) {
    world.engine().LoadSceneNow(0);
    EXPECT_EQ(TakeLog(),
              (Log{"keeper.Awake", "keeper.OnEnable", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    world.Ticks(1);
    EXPECT_EQ(TakeLog(),
              (Log{"keeper.Start", "root.Start", "child.Start", "keeper.Update", "root.Update", "child.Update"}));
}

TEST_F(LifecycleTest, AnObjectLoadedInactiveWakesOnItsFirstActivation) {
    world.engine().LoadSceneNow(0);
    world.Ticks(1);
    // Throws away the lines of the load and the first tick, so that the next take shows what
    // SetActive did by itself.
    TakeLog();
    engine::GameObject* sleeper = world.engine().world().Find("/Sleeper");
    ASSERT_NE(sleeper, nullptr);
    sleeper->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"sleeper.Awake", "sleeper.OnEnable"}));
    world.Ticks(1);
    // Other probes log in this tick too, so the test compares the positions of two lines and not
    // the whole log. Start must be found first, because a missing line would give end().
    const Log log = TakeLog();
    const auto start = std::find(log.begin(), log.end(), "sleeper.Start");
    const auto update = std::find(log.begin(), log.end(), "sleeper.Update");
    ASSERT_NE(start, log.end());
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, SetActiveRunsEnableAndDisableDownTheHierarchy) {
    world.engine().LoadSceneNow(0);
    world.Ticks(1);
    TakeLog();
    engine::GameObject* root = world.engine().world().Find("/Root");
    // Switching off the parent reaches the child as well, parent first. Neither is destroyed, so
    // switching back on gives OnEnable without a second Awake or Start.
    root->SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"root.OnDisable", "child.OnDisable"}));
    world.Ticks(1);
    EXPECT_EQ(TakeLog(), (Log{"keeper.Update"}));
    root->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"root.OnEnable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiatingAnActiveTemplateWakesTheCopyBeforeItReturns) {
    world.engine().LoadSceneNow(1);
    TakeLog();
    // The log is taken straight after the call with no tick between, which proves that the wake
    // happens inside Instantiate. Parent hooks come before the child's.
    engine::GameObject& copy = engine::Instantiate(world.engine().prefabs().Get("Pair"));
    EXPECT_EQ(TakeLog(), (Log{"pair.Awake", "pair.OnEnable", "half.Awake", "half.OnEnable"}));
    EXPECT_TRUE(copy.activeInHierarchy());
}

TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    world.engine().LoadSceneNow(0);
    engine::GameObject* root = world.engine().world().Find("/Root");
    engine::GameObject& pair = engine::Instantiate(world.engine().prefabs().Get("Pair"));
    Probe* pairProbe = pair.GetComponent<Probe>();
    Probe* halfProbe = pair.GetChild(0)->GetComponent<Probe>();
    // The template's two probes refer to each other's objects. In the copy both references must
    // lead to the copied objects, or a clone would act on its template.
    EXPECT_EQ(pairProbe->other.get(), pair.GetChild(0));
    EXPECT_EQ(halfProbe->other.get(), &pair);

    engine::GameObject& rootCopy = engine::Instantiate(*root);
    EXPECT_EQ(rootCopy.GetComponent<Probe>()->other.get(), rootCopy.GetChild(0));
    engine::GameObject& childCopy = engine::Instantiate(*root->GetChild(0));
    // Points the child copy at the root, which lies outside the tree about to be cloned. The next
    // Instantiate has no counterpart for it and must leave the reference as it is.
    childCopy.GetComponent<Probe>()->other = root;
    engine::GameObject& secondChild = engine::Instantiate(childCopy);
    EXPECT_EQ(secondChild.GetComponent<Probe>()->other.get(), root) << "a reference outside the copied tree stays";
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAtTheEndOfTheTickAndStopsEverythingAtOnce) {
    world.engine().LoadSceneNow(0);
    world.Ticks(1);
    engine::GameObject* root = world.engine().world().Find("/Root");
    // A raw pointer can't show that its object has gone, so the ref is taken beforehand and tested
    // for null after the tick.
    engine::ObjectRef<engine::GameObject> rootRef = root;
    // The keeper runs first in the tick and destroys the root before its Update.
    world.engine().world().Find("/Keeper")->GetComponent<Probe>()->onUpdate = [&](Probe&) { engine::Destroy(*root); };
    TakeLog();
    world.Ticks(1);
    // Neither root.Update nor child.Update appears, though both were due in this tick. Teardown
    // goes parent first, with OnDisable and OnDestroy together for one object before the next
    // begins.
    EXPECT_EQ(TakeLog(),
              (Log{"keeper.Update", "root.OnDisable", "root.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(world.engine().world().Find("/Root"), nullptr);
}

TEST_F(LifecycleTest, ADuplicateDestroyedInAwakeNeverStartsOrUpdates) {
    world.engine().LoadSceneNow(1);
    engine::GameObject& object = world.Spawn("Duplicate");
    Probe& probe = world.Add<Probe>(object);
    probe.label = "dup";
    // The label and the hook have to be set before Wake, since Awake runs inside it. The object is
    // still owed one OnDestroy, although it never gets as far as Start.
    probe.onAwake = [](Probe& p) { engine::Destroy(p.gameObject()); };
    world.Wake(object);
    world.Ticks(2);
    const Log log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "dup.Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dup.Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dup.OnDestroy"), 1);
}

TEST_F(LifecycleTest, AComponentAddedInAnotherOnesAwakeWakesOnce) {
    world.engine().LoadSceneNow(1);
    engine::GameObject& object = world.Spawn("Maker");
    Probe& maker = world.Add<Probe>(object);
    maker.label = "maker";
    // The added probe wakes inside AddComponent, under its default label.
    maker.onAwake = [](Probe& p) { p.gameObject().AddComponent<Probe>(); };
    TakeLog();
    world.Wake(object);
    world.Ticks(1);
    const Log log = TakeLog();
    // The new probe could be woken twice, once by AddComponent and again by the wake still going
    // through the object's components. A count of 2 would show that.
    EXPECT_EQ(std::count(log.begin(), log.end(), "probe.Awake"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "probe.OnEnable"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "probe.Start"), 1);
}

TEST_F(LifecycleTest, AComponentCreatedDuringUpdateStartsNextTick) {
    world.engine().LoadSceneNow(1);
    world.Ticks(1);
    bool spawned = false;
    world.engine().world().Find("/Level")->GetComponent<Probe>()->onUpdate = [&](Probe&) {
        // The hook runs on every tick of the level's probe, so the flag limits it to one spawn. It
        // is captured by reference and must outlive the ticks below.
        if (spawned) return;
        spawned = true;
        engine::GameObject& late = world.engine().world().CreateObject("Late");
        world.Add<Probe>(late).label = "late";
        world.Wake(late);
    };
    TakeLog();
    world.Ticks(1);
    EXPECT_EQ(TakeLog(), (Log{"level.Update", "late.Awake", "late.OnEnable"}));
    world.Ticks(1);
    // The late object woke in the previous tick, after that tick's Starts. Its Start now comes
    // ahead of all Updates, even that of the older level probe.
    EXPECT_EQ(TakeLog(), (Log{"late.Start", "level.Update", "late.Update"}));
}

TEST_F(LifecycleTest, UnloadingASceneDisablesAndDestroysItsObjectsButKeepsPersistentOnes) {
    world.engine().LoadSceneNow(0);
    world.Ticks(1);
    engine::ObjectRef<engine::GameObject> keeper = world.engine().world().Find("/Keeper");
    TakeLog();
    // The load is only requested here and is carried out by the following tick. The log is
    // searched line by line, as the test fixes which objects go and stay, not their order.
    world.engine().world().RequestSceneLoad(1);
    world.Ticks(1);
    const Log log = TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "root.OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "keeper.OnDestroy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "level.Awake"), log.end());
    EXPECT_TRUE(keeper);
    EXPECT_EQ(world.engine().world().activeSceneIndex(), 1);
}

}  // namespace

// A pool's spare: woken, then put away before its first tick.
class SpareStartTest : public LifecycleTest {
protected:
    // The tick lets the level's own probe start now, so its Start can't turn up in the lists the
    // tests compare.
    void SetUp() override {
        LifecycleTest::SetUp();
        world.engine().LoadSceneNow(1);
        world.Ticks(1);
    }
    engine::GameObject& Woken(const std::string& name, std::initializer_list<const char*> labels) {
        engine::GameObject& object = world.engine().world().CreateObject(name);
        // Labels are given before Wake so that the hooks log under them. Components wake in the
        // order of the list.
        for (const char* label : labels) world.Add<Probe>(object).label = label;
        world.Wake(object);
        return object;
    }
    Log StartsOfOneTick() {
        TakeLog();
        world.Ticks(1);
        return Probe::TakeHook("Start");
    }
};

TEST_F(SpareStartTest, ASpareStartsOnlyOnceActiveAndInTheOrderItWokeBeforeLaterObjects) {
    engine::GameObject& spare = Woken("Spare", {"a", "b"});
    engine::GameObject& dropped = Woken("Dropped", {"dropped"});
    spare.SetActive(false);
    dropped.SetActive(false);
    EXPECT_EQ(StartsOfOneTick(), Log{});
    // Dropped still has a Start owed to it when it is destroyed. That Start must be forgotten and
    // not run on a dead object.
    world.engine().world().Destroy(dropped);
    world.Ticks(2);
    Woken("Later", {"later"});
    // Spare becomes active after Later has woken, yet a and b start first: the order follows
    // waking, not activation. Toggling it again below gives no second Start.
    spare.SetActive(true);
    EXPECT_EQ(StartsOfOneTick(), (Log{"a.Start", "b.Start", "later.Start"}));
    spare.SetActive(false);
    spare.SetActive(true);
    EXPECT_EQ(StartsOfOneTick(), Log{});
}

TEST_F(SpareStartTest, ASpareActivatedByAStartStartsInTheSameTickAfterWhatThatStartWoke) {
    engine::GameObject& spare = Woken("Spare", {"spare"});
    spare.SetActive(false);
    world.Ticks(1);
    engine::GameObject& opener = Woken("Opener", {"opener"});
    // Spare woke first and is activated before Child exists, but it was passed over while
    // inactive, so it starts behind Child. Both still start within the running tick.
    opener.GetComponent<Probe>()->onStart = [&](Probe&) {
        spare.SetActive(true);
        Woken("Child", {"child"});
    };
    EXPECT_EQ(StartsOfOneTick(), (Log{"opener.Start", "child.Start", "spare.Start"}));
}
