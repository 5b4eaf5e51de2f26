/*
 * Tests that the objects of a destroyed template copy are kept and reused, and that nobody can
 * tell the reused copy from a new one. The usual path is to instantiate, alter or tick the copy,
 * destroy it, let a tick end so that the pool takes it, and instantiate again. Tests then compare
 * state, creation order, hooks and old handles with what a fresh copy would show. The rest cover
 * when copies must not be kept, or must be freed: a changed shape, a discarded template and an
 * unloaded scene.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"

#include "engine/core/Objects.h"
#include "engine/data/PrefabLibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing_support::Probe;
using testing_support::TestWorld;
using Log = std::vector<std::string>;

namespace {

// Counts the components of its type that exist, kept ones included.
class Counted final : public engine::Component {
public:
    Counted() { ++existing; }
    ~Counted() override { --existing; }
    // With copying deleted, objects of this type can't come into being without the counting
    // constructor, so the count stays exact.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    // Shared by all tests in the program, so a test that reads it relies on earlier worlds having
    // destroyed their components.
    static inline int existing = 0;
};

void RegisterTypes(engine::TypeRegistry& r) {
    r.Add<Probe>("Probe");
    r.Add<Counted>("Counted");
}

// A copy of the "Pair" template (a probe, and a child with one) is destroyed
// and kept; the next copy reuses its objects.
class RecycledCloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading wakes the level's probe, and its lines are cleared afterwards so that they don't
        // mix with a copy's.
        world.engine().LoadSceneNow(1);
        Probe::log.clear();
    }

    engine::GameObject& pair() { return world.engine().prefabs().Get("Pair"); }
    engine::GameObject& Copy() { return engine::Instantiate(pair()); }
    // Counts kept copies of the "Pair" template alone; copies of other templates are counted under
    // their own.
    std::size_t kept() { return world.engine().world().clonePool().keptCopies(pair()); }
    Log TakeLog() { return std::exchange(Probe::log, {}); }
    engine::GameObject& MakeTemplate(const char* name) {
        engine::GameObject& made = world.Spawn(name);
        // Marks the object as a template without waking it; the tests add its component afterwards
        // and then clone it.
        made.SetTemplate(true);
        return made;
    }

    // Destroyed at the end of the tick, and kept.
    void DestroyAndTick(engine::GameObject& copy) {
        engine::Destroy(copy);
        // Destroy only schedules the removal. Until this tick has ended the copy isn't in the
        // pool, and a new Instantiate couldn't reuse it.
        world.Ticks(1);
    }

    // Played with as a level would: moved, renamed, state changed, a child hidden.
    static void Wear(engine::GameObject& copy) {
        copy.name = "Worn out copy with a long name";
        copy.tag = "Player";
        copy.transform().setLocalPosition({4.0f, 5.0f, 6.0f});
        copy.transform().setLocalScale({2.0f, 2.0f, 2.0f});
        Probe& probe = *copy.GetComponent<Probe>();
        probe.label = "worn";
        probe.pings = 9;
        probe.other = nullptr;
        copy.GetChild(0)->GetComponent<Probe>()->setEnabled(false);
        copy.GetChild(0)->SetActive(false);
    }

    TestWorld world{RegisterTypes};
};

// One trait of a copy, read as text so that strings, flags, numbers and vectors can go through the
// same comparison. `what` names the trait in a failure.
struct Property {
    const char* what;
    std::function<std::string(const engine::GameObject&)> read;
};

std::string Text(engine::Vector3 v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

// Each entry is read from the reused copy and from a fresh one, so no expected values are written
// down. A new piece of state that reuse has to reset deserves an entry here.
const Property kProperties[] = {
    {"name", [](const engine::GameObject& o) { return o.name + "/" + o.GetChild(0)->name; }},
    {"tag", [](const engine::GameObject& o) { return o.tag; }},
    {"active", [](const engine::GameObject& o) { return std::to_string(o.GetChild(0)->activeInHierarchy()); }},
    {"placement",
     [](const engine::GameObject& o) {
         return Text(o.transform().localPosition()) + Text(o.transform().lossyScale());
     }},
    {"designer field", [](const engine::GameObject& o) { return o.GetComponent<Probe>()->label; }},
    {"private state", [](const engine::GameObject& o) { return std::to_string(o.GetComponent<Probe>()->pings); }},
    {"reference inside the copy",
     [](const engine::GameObject& o) { return std::to_string(o.GetComponent<Probe>()->other.get() == o.GetChild(0)); }},
    {"child's reference",
     [](const engine::GameObject& o) {
         return std::to_string(o.GetChild(0)->GetComponent<Probe>()->other.get() == &o);
     }},
    {"enabled",
     [](const engine::GameObject& o) { return std::to_string(o.GetChild(0)->GetComponent<Probe>()->enabled()); }},
    {"started", [](const engine::GameObject& o) { return std::to_string(o.GetComponent<Probe>()->hasStarted()); }},
    {"awake", [](const engine::GameObject& o) { return std::to_string(o.isAwake() && o.GetChild(0)->isAwake()); }},
    {"scene", [](const engine::GameObject& o) { return std::to_string(o.sceneId()); }},
};

TEST_F(RecycledCloneTest, AReusedCopyIsLikeAFreshOne) {
    engine::GameObject& worn = Copy();
    // The tick lets the probe start before it is worn, so "started" has something to reset.
    world.Ticks(1);
    Wear(worn);
    DestroyAndTick(worn);
    ASSERT_EQ(kept(), 1u);

    engine::GameObject& reused = Copy();
    EXPECT_EQ(&reused, &worn) << "the kept objects are reused";
    EXPECT_EQ(kept(), 0u);
    // The pool is empty by now, so this copy is built from new objects. Made before the reused
    // one, it would have taken the kept objects itself.
    const engine::GameObject& fresh = Copy();
    ASSERT_NE(&fresh, &reused);
    for (const Property& property : kProperties) {
        EXPECT_EQ(property.read(reused), property.read(fresh)) << property.what;
    }
}

TEST_F(RecycledCloneTest, AReusedCopyIsNewerThanEverythingBeforeIt) {
    engine::GameObject& worn = Copy();
    // Made while the first copy is still alive, so it can't take that copy's objects, and it is
    // older than the reuse that follows.
    engine::GameObject& other = engine::Instantiate(pair());
    DestroyAndTick(worn);
    engine::GameObject& reused = Copy();
    ASSERT_EQ(&reused, &worn);
    // Reuse must hand out new order numbers along the tree: the object, its probe, the child, the
    // child's probe. Kept numbers would place the copy before `other`.
    EXPECT_GT(reused.creationOrder(), other.GetChild(0)->GetComponent<Probe>()->creationOrder());
    EXPECT_GT(reused.GetComponent<Probe>()->creationOrder(), reused.creationOrder());
    EXPECT_GT(reused.GetChild(0)->creationOrder(), reused.GetComponent<Probe>()->creationOrder());
    // The world's lists stay in creation order.
    const auto& objects = world.engine().world().objects();
    ASSERT_GE(objects.size(), 2u);
    // The copy has two objects, so they must be the last two in the list, parent first. Left in
    // their old places, they would be visited ahead of older objects.
    EXPECT_EQ(objects[objects.size() - 2].get(), &reused);
    EXPECT_EQ(objects.back().get(), reused.GetChild(0));
    EXPECT_EQ(world.engine().world().components().back(), reused.GetChild(0)->GetComponent<Probe>());
}

TEST_F(RecycledCloneTest, EveryHookRunsAgainOnAReusedCopy) {
    const auto lifeOf = [&] {
        engine::GameObject& copy = Copy();
        world.Ticks(1);
        DestroyAndTick(copy);
        Log hooks = TakeLog();
        // The level's probe ticks along and starts during the first life only, so its lines would
        // make the two lives differ.
        std::erase_if(hooks, [](const std::string& line) { return line.starts_with("level."); });
        return hooks;
    };
    // The first call runs on new objects and the second on the ones it left behind, as the kept
    // count between them confirms.
    const Log fresh = lifeOf();
    ASSERT_EQ(kept(), 1u);
    EXPECT_EQ(lifeOf(), fresh);
    EXPECT_EQ(fresh, (Log{"pair.Awake", "pair.OnEnable", "half.Awake", "half.OnEnable", "pair.Start", "half.Start",
                          "pair.Update", "half.Update", "pair.OnDisable", "pair.OnDestroy", "half.OnDisable",
                          "half.OnDestroy"}));
}

TEST_F(RecycledCloneTest, HandlesToTheDestroyedCopyStayNull) {
    engine::GameObject& worn = Copy();
    const engine::ObjectRef<engine::GameObject> object = &worn;
    const engine::ObjectRef<Probe> probe = worn.GetChild(0)->GetComponent<Probe>();
    // A later destroy of the old copy must not reach the one made from its objects.
    engine::Destroy(worn, 0.5f);
    DestroyAndTick(worn);
    engine::GameObject& reused = Copy();
    ASSERT_EQ(&reused, &worn);
    // The address is the same and alive again, so a handle has to tell the two lives apart by more
    // than the pointer. A handle made now must resolve, as checked below.
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_NE(engine::ObjectRef<engine::GameObject>(&reused).get(), nullptr);
    // Gives the delayed destroy from the first life time to come due.
    world.Ticks(60);
    EXPECT_FALSE(reused.isDestroyed());
}

TEST_F(RecycledCloneTest, ACopyThatNoLongerHasItsTemplatesShapeIsNotKept) {
    // Three ways to leave the template's shape: one more component, one child fewer, one child
    // more. Reusing such a copy would mean repairing its structure, not just resetting its fields.
    const std::vector<std::pair<const char*, std::function<void(engine::GameObject&)>>> changes = {
        {"a component added", [](engine::GameObject& copy) { copy.AddComponent<Probe>(); }},
        {"a child taken away", [](engine::GameObject& copy) { copy.GetChild(0)->transform().SetParent(nullptr); }},
        {"a child added", [&](engine::GameObject& copy) { world.Spawn("Extra", &copy); }},
    };
    for (const auto& [what, change] : changes) {
        engine::GameObject& copy = Copy();
        change(copy);
        DestroyAndTick(copy);
        // The pool is empty at the start of each round too, because `next` is never destroyed and
        // the changed copies aren't kept. The counts below would expose a changed copy being
        // handed out again.
        EXPECT_EQ(kept(), 0u) << what;
        const engine::GameObject& next = Copy();
        EXPECT_EQ(next.components().size(), 1u) << what;
        EXPECT_EQ(next.childCount(), 1u) << what;
    }
}

TEST_F(RecycledCloneTest, TheCopiesOfATemplateThatIsGoneGoWithIt) {
    engine::GameObject& counted = MakeTemplate("Counted");
    counted.AddComponent<Counted>();
    DestroyAndTick(engine::Instantiate(counted));
    ASSERT_EQ(world.engine().world().clonePool().keptCopies(counted), 1u);
    // One belongs to the template and one to its kept copy. Discarding the template has to bring
    // both down to zero.
    ASSERT_EQ(Counted::existing, 2);
    world.engine().world().Discard(counted);
    EXPECT_EQ(Counted::existing, 0);

    // Whatever address it lands at, a new template's copy is its own.
    engine::GameObject& probed = MakeTemplate("Probed");
    probed.AddComponent<Probe>()->label = "probed";
    const engine::GameObject& copy = engine::Instantiate(probed);
    // A pool entry left under a reused address would hand out an object with a Counted and no
    // Probe here.
    ASSERT_EQ(copy.components().size(), 1u);
    EXPECT_NE(copy.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Counted::existing, 0);
}

TEST_F(RecycledCloneTest, UnloadingTheSceneFreesTheKeptCopies) {
    engine::GameObject& counted = MakeTemplate("Counted");
    counted.AddComponent<Counted>();
    DestroyAndTick(engine::Instantiate(counted));
    // A second template gets a kept copy as well, so the reload must empty the pool for both and
    // not just for one.
    DestroyAndTick(Copy());
    ASSERT_EQ(kept(), 1u);
    ASSERT_EQ(Counted::existing, 2);
    world.engine().LoadSceneNow(1);
    EXPECT_EQ(kept(), 0u);
    EXPECT_EQ(Counted::existing, 1) << "only the template's own";
}

}  // namespace
