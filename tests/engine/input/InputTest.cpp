/*
 * Checks that the static Input functions show the touches and back key of the current world's
 * input system, and nothing once that world is gone. Tests queue events on the system, call
 * BeginTick to make them visible and then read them through Input. A queued event cannot be read
 * before that call.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Input reads the input system of the current world, the engine's.
class InputFacade : public ::testing::Test {
protected:
    std::unique_ptr<testing_support::TestWorld> world = std::make_unique<testing_support::TestWorld>();
    // Refers into the world above, so it is declared after it and must not be used once the world
    // is reset.
    InputSystem& system = world->engine().input();
};

TEST_F(InputFacade, ReadsTheCurrentSystemsTick) {
    system.QueueTouchDown(7, {10, 20});
    system.QueueTouchDown(2, {30, 40});
    system.QueueBackKey();
    system.BeginTick();

    ASSERT_EQ(Input::touchCount(), 2);
    // Index 0 is the finger that came down first; touches are not sorted by finger id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{30, 40}));
    // The same list by address, so no copy is made.
    EXPECT_EQ(&Input::touches(), &system.touches());
    EXPECT_TRUE(Input::BackKeyDown());

    // With nothing new queued, the fingers stay down but the back key is gone: it reads as pressed
    // for one tick.
    system.BeginTick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "follows the system tick by tick";
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(InputFacade, WithoutAWorldThereIsNothingToRead) {
    system.QueueTouchDown(0, {1, 1});
    system.QueueBackKey();
    system.BeginTick();
    // Shows that there was a touch to lose, or the zero below would prove nothing.
    ASSERT_EQ(Input::touchCount(), 1);
    world.reset();

    ASSERT_FALSE(World::hasCurrent());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(InputFacade, TouchIndexPastTheCountIsRefused) {
    system.QueueTouchDown(0, {1, 1});
    system.BeginTick();
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    // A negative index must be caught too, not turned into a huge unsigned one.
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

}  // namespace
}  // namespace engine
