/*
 * Exercises the pool helpers: cloning a template into waiting objects, releasing the first free
 * one at a place, and parking an object again. The clone tests work on the fixture's template and
 * parent, while the release tests build a pool by hand from words such as "on" and "off" so that
 * each slot's state is known beforehand. Results are read from the objects' active flags, parents
 * and world positions.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "game/common/Pooling.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::PooledRef;

namespace {

// The three places differ so that a wrong one shows: a clone placed relative to the parent lands
// at (11, 2, 0), one kept in place at (1, 2, 0), and neither is the release point.
constexpr Vector3 kTemplatePlace{1.0f, 2.0f, 0.0f};
constexpr Vector3 kParentPlace{10.0f, 0.0f, 0.0f};
constexpr Vector3 kRelease{-4.0f, 3.0f, 0.0f};

// A template standing at kTemplatePlace and a parent at kParentPlace.
class PoolingTest : public ::testing::Test {
protected:
    PoolingTest() {
        prefab_.transform().setPosition(kTemplatePlace);
        prefab_.SetTemplate(true);
        parent_.transform().setPosition(kParentPlace);
    }

    // Pooled objects made by hand: "-" an empty slot, "on" a switched-on
    // object, "off" a switched-off one, "hidden" a switched-on object under
    // a switched-off parent.
    std::vector<PooledRef> Pool(const std::vector<std::string>& slots) {
        // Switched off before any child is made under it. It is spawned even when no slot asks for
        // "hidden", and it stands outside parent_, so it does not alter that object's child count.
        GameObject& hiddenParent = world_.Spawn("HiddenParent");
        hiddenParent.SetActive(false);
        std::vector<PooledRef> pool;
        for (const std::string& slot : slots) {
            if (slot == "-") {
                // A default-made reference points at nothing and tests false, yet it still takes
                // up an index in the pool.
                pool.emplace_back();
                continue;
            }
            GameObject& object = world_.Spawn(slot, slot == "hidden" ? &hiddenParent : &parent_);
            // A "hidden" object gets true here as well. Its own flag is on, and only its parent
            // keeps it inactive in the hierarchy.
            object.SetActive(slot != "off");
            pool.emplace_back(&object);
        }
        return pool;
    }

    // Must stay declared before the two references, because members are initialised in declaration
    // order and both are spawned from this world.
    testing_support::TestWorld world_;
    GameObject& prefab_ = world_.Spawn("Template");
    GameObject& parent_ = world_.Spawn("Parent");
};

TEST_F(PoolingTest, ClonesWaitSwitchedOffUnderTheParentAtTheTemplatesLocalPlace) {
    const std::vector<PooledRef> pool = game::ClonePooled(&prefab_, &parent_, 3);

    ASSERT_EQ(pool.size(), 3u);
    // A set drops duplicates, so a size of 3 proves that no object fills two slots.
    EXPECT_EQ((std::set<const GameObject*>{pool[0].get(), pool[1].get(), pool[2].get()}).size(), 3u);
    for (const PooledRef& clone : pool) {
        ASSERT_TRUE(clone);
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_FALSE(clone->isTemplate());
        EXPECT_EQ(clone->parentObject(), &parent_);
        EXPECT_EQ(clone->transform().position(), kParentPlace + kTemplatePlace);
    }
}

TEST_F(PoolingTest, ClonesInPlaceKeepTheTemplatesWorldPlace) {
    const std::vector<PooledRef> pool = game::ClonePoolInPlace(&prefab_, &parent_, 2);

    ASSERT_EQ(pool.size(), 2u);
    for (const PooledRef& clone : pool) {
        ASSERT_TRUE(clone);
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_EQ(clone->parentObject(), &parent_);
        // Same template and parent as in the test above, but the parent's (10, 0, 0) is not added
        // to the result.
        EXPECT_EQ(clone->transform().position(), kTemplatePlace);
    }
}

TEST_F(PoolingTest, NoTemplateLeavesEmptySlotsAndNoCountLeavesNone) {
    for (const int count : {-2, 0, 3}) {
        // A negative count is turned into 0 before the cast, since -2 cast to an unsigned size
        // would become a huge number.
        const std::size_t slots = count > 0 ? static_cast<std::size_t>(count) : 0u;
        for (const auto& pool : {game::ClonePooled({}, &parent_, count), game::ClonePoolInPlace({}, &parent_, count)}) {
            ASSERT_EQ(pool.size(), slots) << count;
            for (const PooledRef& slot : pool) EXPECT_FALSE(slot) << count;
        }
        EXPECT_EQ(game::ClonePooled(&prefab_, &parent_, count).size(), slots) << count;
    }
    // The calls without a template add no children, and those with one add 0, 0 and 3 for the
    // counts -2, 0 and 3.
    EXPECT_EQ(parent_.childCount(), 3u) << "a clone for each slot asked for, none without a template";
}

struct ReleaseCase {
    const char* name;
    std::vector<std::string> slots;
    int released;  // index of the slot released, -1 for none
};

std::ostream& operator<<(std::ostream& out, const ReleaseCase& c) { return out << c.name; }

// Joins the pool-building fixture with access to the table row, which TEST_P needs.
class ReleaseTest : public PoolingTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, TakesTheFirstObjectThatIsNotActiveInTheHierarchy) {
    const ReleaseCase& c = GetParam();
    const std::vector<PooledRef> pool = Pool(c.slots);
    const Quaternion turned = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    for (const PooledRef& slot : pool) {
        // A turn of 30 degrees can be told from the default rotation, so the last check notices a
        // release that resets it.
        if (slot) slot->transform().setRotation(turned);
    }

    GameObject* released = game::ReleaseFirstFree(pool, kRelease);

    if (c.released < 0) {
        EXPECT_EQ(released, nullptr);
        for (const PooledRef& slot : pool) {
            if (slot) {
                // With nothing free, no busy object may have been moved to the release point
                // either.
                EXPECT_NE(slot->transform().position(), kRelease);
            }
        }
        return;
    }
    // The named slot holds an object, so a null result fails here and the test stops before the
    // pointer is used below.
    ASSERT_EQ(released, pool[static_cast<std::size_t>(c.released)].get());
    EXPECT_TRUE(released->activeSelf());
    EXPECT_EQ(released->transform().position(), kRelease);
    EXPECT_EQ(released->transform().rotation(), turned) << "keeps its rotation";
}

// The expected index counts empty slots too: in "-", "on", "off", "off" the first free object is
// at 2. In "on", "hidden", "off" the answer is 1, because being free depends on the whole chain of
// parents and not on the object's own flag.
INSTANTIATE_TEST_SUITE_P(Pools, ReleaseTest,
                         ::testing::Values(ReleaseCase{"FirstOfTwoFree", {"off", "off"}, 0},
                                           ReleaseCase{"PastEmptyAndBusySlots", {"-", "on", "off", "off"}, 2},
                                           ReleaseCase{
                                               "SwitchedOnUnderAHiddenParentCountsAsFree", {"on", "hidden", "off"}, 1},
                                           ReleaseCase{"AllBusy", {"on", "-", "on"}, -1}, ReleaseCase{"Empty", {}, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PoolingTest, ReleasingWithARotationTurnsTheObjectBeforeItWakes) {
    const std::vector<PooledRef> pool = Pool({"on", "off"});
    const Quaternion turned = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    for (const PooledRef& slot : pool) slot->transform().setRotation(turned);

    // The objects were turned by 30 degrees first, so an identity rotation afterwards can only
    // come from this argument.
    GameObject* released = game::ReleaseFirstFree(pool, kRelease, Quaternion::identity());

    ASSERT_EQ(released, pool[1].get());
    EXPECT_TRUE(released->activeSelf());
    EXPECT_EQ(released->transform().position(), kRelease);
    EXPECT_EQ(released->transform().rotation(), Quaternion::identity());
    EXPECT_EQ(pool[0]->transform().rotation(), turned) << "a busy object is left alone";
}

TEST_F(PoolingTest, ParkingSwitchesOffAndReturnsToTheParentOrStaysWithoutOne) {
    GameObject& child = world_.Spawn("Child", &parent_);
    child.transform().setPosition(kRelease);
    GameObject& orphan = world_.Spawn("Orphan");
    orphan.transform().setPosition(kRelease);

    game::Park(child);
    game::Park(orphan);

    EXPECT_FALSE(child.activeSelf());
    // Back at the parent's own place means a local position of zero. The orphan has no such place
    // to return to and keeps its position.
    EXPECT_EQ(child.transform().position(), kParentPlace);
    EXPECT_FALSE(orphan.activeSelf());
    EXPECT_EQ(orphan.transform().position(), kRelease);
}

}  // namespace
