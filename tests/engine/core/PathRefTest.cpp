/*
 * Checks that a PathRef made before its object exists finds whatever sits at the path at the time
 * of asking: null, the first page, null again, then a second page at the same path.
 */
#include "support/TestWorld.h"

#include "engine/core/PathRef.h"

#include <gtest/gtest.h>

using testing_support::TestWorld;

namespace {

engine::GameObject& MakePage(TestWorld& world) {
    engine::GameObject& canvas = world.Spawn("Canvas");
    engine::GameObject& page = world.Spawn("Page", &canvas);
    // Waking the canvas comes last, when the page is already its child.
    world.Wake(canvas);
    return page;
}

TEST(PathRefTest, FollowsWhatSitsAtItsPathFromMissingThroughAReload) {
    TestWorld world;
    engine::PathRef page{"/Canvas/Page"};
    EXPECT_EQ(page.get(world.engine().world()), nullptr);

    engine::GameObject& first = MakePage(world);
    EXPECT_EQ(page.get(world.engine().world()), &first);
    world.Ticks(1);
    EXPECT_EQ(page.get(world.engine().world()), &first);

    // Destroyed: gone at once, though the object lives to the end of the tick.
    world.engine().world().Destroy(*first.parentObject());
    EXPECT_EQ(page.get(world.engine().world()), nullptr);
    world.Ticks(1);
    engine::GameObject& second = MakePage(world);
    EXPECT_EQ(page.get(world.engine().world()), &second);
}

}  // namespace
