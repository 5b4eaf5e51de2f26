/*
 * Checks how a child's placement and active state follow from its parent. The fixture spawns a
 * parent with one child; tests change one side and read the result through the other, or move the
 * child between parents. World placement is local placement scaled, rotated and then shifted by
 * the parent, and setting a world position runs the same steps backwards.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

class TransformTest : public ::testing::Test {
protected:
    TestWorld world;
    // Both objects are spawned in the world declared above them, so the order of these members
    // matters.
    engine::GameObject& parent = world.Spawn("Parent");
    engine::GameObject& child = world.Spawn("Child", &parent);
};

TEST_F(TransformTest, WorldValuesComeThroughTheParentChain) {
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalRotation(Quaternion::Euler(0, 0, 90));
    parent.transform().setLocalScale({2, 2, 1});
    child.transform().setLocalPosition({1, 0, 5});
    // Local (1, 0, 5) is scaled to (2, 0, 5), turned 90 degrees about z to (0, 2, 5) and shifted
    // to (10, 2, 5).
    EXPECT_TRUE(child.transform().position() == Vector3(10, 2, 5));
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-3);
    EXPECT_TRUE(child.transform().lossyScale() == Vector3(2, 2, 1));
    child.transform().setPosition({10, 4, 0});
    // Backwards: (10, 4, 0) less the parent's position is (0, 4, 0), turned back it is (4, 0, 0),
    // and halved (2, 0, 0).
    EXPECT_TRUE(child.transform().localPosition() == Vector3(2, 0, 0));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
    parent.transform().setLocalPosition({5, 5, 0});
    engine::GameObject& other = world.Spawn("Other");
    other.transform().setLocalPosition({-3, 0, 0});
    child.transform().setLocalPosition({1, 1, 0});

    // Keeping the world placement rewrites the local one: world (6, 6, 0) under a parent at (-3,
    // 0, 0) becomes local (9, 6, 0).
    child.transform().SetParent(&other.transform(), true);
    EXPECT_TRUE(child.transform().position() == Vector3(6, 6, 0));
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(other.GetChild(0), &child);

    // Here the local (9, 6, 0) is kept, so the world position jumps to (14, 11, 0).
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(child.transform().localPosition() == Vector3(9, 6, 0));
    EXPECT_TRUE(child.transform().position() == Vector3(14, 11, 0));
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    // The request is ignored and both links stay as they were; a cycle would leave walks up the
    // parent chain without an end.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.parentObject(), nullptr);
    EXPECT_EQ(child.parentObject(), &parent);
}

TEST_F(TransformTest, ActiveInHierarchyNeedsEveryParentActive) {
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(parent.FindChild("Child"), &child);
    EXPECT_EQ(world.engine().world().Find("/Parent/Child"), &child);
    EXPECT_EQ(child.path(), "/Parent/Child");
}

}  // namespace
