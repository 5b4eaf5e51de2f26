/*
 * Runs time-driven components in a TestWorld and checks what they leave on their object after a
 * counted number of ticks. A test spawns an object, adds a component and sets its fields, calls
 * Wake, then advances the world with Ticks. Sixty ticks make one second of game time at a
 * timeScale of 1, so an expected change is rate * ticks / 60 * timeScale. Several tests stop one
 * tick short of an event and then step once more, which pins the event to its exact tick. Scaling
 * and view limits are driven from tables of cases.
 */
#include "support/TestWorld.h"

#include "engine/behaviours/DeactivateAfter.h"
#include "engine/behaviours/DeactivateOutsideView.h"
#include "engine/behaviours/MoveAtVelocity.h"
#include "engine/behaviours/PlayAnimationOnce.h"
#include "engine/behaviours/ScaleOverTime.h"
#include "engine/behaviours/Spin.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

class BehavioursTest : public ::testing::Test {
protected:
    // The camera is reset before each test, so a view changed by an earlier test in the same
    // process cannot carry over.
    void SetUp() override { engine::Camera::Reset(); }

    // Hands the object back before Wake, so that the test can still add components and set their
    // fields.
    GameObject& Live(const std::string& name, Vector3 at = {}) {
        GameObject& object = world.Spawn(name);
        object.transform().setLocalPosition(at);
        return object;
    }

    // GoogleTest builds a new fixture for each test, so objects and tick counts start afresh each
    // time.
    TestWorld world;
};

// The tolerance is absolute and applies to each axis on its own. Positions summed over 60 ticks
// are compared with a wider 1e-3, since rounding builds up with each step.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ScaleCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    Vector3 start;
    Vector3 target;
    // Scale units per second of game time, positive even when shrinking: the direction comes from
    // where the target lies.
    float rate;
    float timeScale;
    int ticks;
    Vector3 expected;
};

class ScaleOverTimeTest : public ::testing::TestWithParam<ScaleCase> {
protected:
    TestWorld world;
};

TEST_P(ScaleOverTimeTest, EachAxisMovesTowardsTheTargetAtTheRate) {
    const ScaleCase c = GetParam();
    GameObject& burst = world.Spawn("Burst");
    burst.transform().setLocalScale(c.start);
    auto& grow = *burst.AddComponent<engine::ScaleOverTime>();
    grow.targetScale = c.target;
    grow.rate = c.rate;
    world.Wake(burst);
    // Set after Wake and before the first tick, so the whole measured run uses the case's speed.
    Time::timeScale = c.timeScale;

    world.Ticks(c.ticks);
    ExpectNear(burst.transform().localScale(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Growth, ScaleOverTimeTest,
    ::testing::Values(
        ScaleCase{"HalfWay", {0.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f}, 2.0f, 1.0f, 30, {1.0f, 1.0f, 1.0f}},
        ScaleCase{"StopsAtTarget", {0.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f}, 2.0f, 1.0f, 120, {2.0f, 2.0f, 1.0f}},
        ScaleCase{"AxesArriveSeparately", {0.0f, 1.0f, 1.0f}, {3.0f, 1.5f, 1.0f}, 1.0f, 1.0f, 60, {1.0f, 1.5f, 1.0f}},
        ScaleCase{"Shrinks", {2.0f, 2.0f, 2.0f}, {0.5f, 0.5f, 0.5f}, 1.0f, 1.0f, 60, {1.0f, 1.0f, 1.0f}},
        ScaleCase{"SlowedGameTime", {0.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f}, 2.0f, 0.5f, 30, {0.5f, 0.5f, 1.0f}},
        ScaleCase{"FrozenGameTime", {0.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f}, 2.0f, 0.0f, 30, {0.0f, 0.0f, 1.0f}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(BehavioursTest, ScaleOverTimeStartsAgainOnEachEnableUnlessToldNotTo) {
    for (const bool restart : {true, false}) {
        GameObject& burst = Live("Burst");
        burst.transform().setLocalScale({0.2f, 0.2f, 1.0f});
        auto& grow = *burst.AddComponent<engine::ScaleOverTime>();
        grow.targetScale = {3.0f, 3.0f, 1.0f};
        grow.restartOnEnable = restart;
        world.Wake(burst);
        world.Ticks(30);
        burst.SetActive(false);
        burst.SetActive(true);
        // The rate is left at its default, and 30 ticks take the scale from 0.2 to 0.7. With
        // restartOnEnable the second enable puts back the 0.2 the object first woke with; without
        // it the 0.7 stays.
        EXPECT_NEAR(burst.transform().localScale().x, restart ? 0.2f : 0.7f, 1e-4f) << "restart " << restart;
    }
}

TEST_F(BehavioursTest, DeactivateAfterSwitchesOffOnceItsGameTimeHasPassed) {
    GameObject& flash = Live("Flash");
    flash.AddComponent<engine::DeactivateAfter>()->seconds = 0.5f;
    world.Wake(flash);

    // Half a second is 30 ticks, so the object must survive 29 and go on the next.
    world.Ticks(29);
    EXPECT_TRUE(flash.activeSelf());
    world.Ticks(1);
    EXPECT_FALSE(flash.activeSelf());
}

TEST_F(BehavioursTest, DeactivateAfterCountsGameTimeAgainFromEachEnable) {
    GameObject& flash = Live("Flash");
    flash.AddComponent<engine::DeactivateAfter>()->seconds = 0.5f;
    world.Wake(flash);
    // Ten ticks more than needed, so the object is surely off before it is enabled again.
    world.Ticks(40);
    ASSERT_FALSE(flash.activeSelf());

    // The count must restart here. If the time already spent were kept, the object would switch
    // off long before the 60 ticks that half speed needs.
    flash.SetActive(true);
    Time::timeScale = 0.5f;
    world.Ticks(59);
    EXPECT_TRUE(flash.activeSelf()) << "half speed: a second of ticks for half a second";
    world.Ticks(1);
    EXPECT_FALSE(flash.activeSelf());
}

struct ViewCase {
    const char* name;
    Vector3 position;
    // Distance in world units that the object may go past the view's edge before it is switched
    // off.
    float margin;
    // When set, leaving by the top or the sides does not count.
    bool belowOnly;
    bool staysActive;
};

class DeactivateOutsideViewTest : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override { engine::Camera::Reset(); }
    TestWorld world;
};

// The view spans y -10..10 and x about -17.8..17.8.
TEST_P(DeactivateOutsideViewTest, SwitchesOffOnlyBeyondTheMargin) {
    // With a margin of 1 the limits lie at about 18.8 to the side and 11 above and below. So x =
    // 18.5 and y = -10.5 stay active although they are outside the view itself, while x = 19.5 and
    // y = -11.5 do not.
    const ViewCase c = GetParam();
    GameObject& casing = world.Spawn("Casing");
    casing.transform().setLocalPosition(c.position);
    auto& watch = *casing.AddComponent<engine::DeactivateOutsideView>();
    watch.margin = c.margin;
    watch.belowOnly = c.belowOnly;
    world.Wake(casing);

    world.Ticks(1);
    EXPECT_EQ(casing.activeSelf(), c.staysActive);
}

INSTANTIATE_TEST_SUITE_P(Positions, DeactivateOutsideViewTest,
                         ::testing::Values(ViewCase{"Centre", {0.0f, 0.0f}, 0.0f, false, true},
                                           ViewCase{"JustBelowWithinMargin", {0.0f, -10.5f}, 1.0f, false, true},
                                           ViewCase{"BelowPastMargin", {0.0f, -11.5f}, 1.0f, false, false},
                                           ViewCase{"RightPastMargin", {19.5f, 0.0f}, 1.0f, false, false},
                                           ViewCase{"RightWithinMargin", {18.5f, 0.0f}, 1.0f, false, true},
                                           ViewCase{"AbovePastMargin", {0.0f, 12.0f}, 1.0f, false, false},
                                           ViewCase{"BelowOnlyIgnoresTheSide", {19.5f, 0.0f}, 1.0f, true, true},
                                           ViewCase{"BelowOnlyIgnoresAbove", {0.0f, 12.0f}, 1.0f, true, true},
                                           ViewCase{"BelowOnlyWithinMargin", {0.0f, -10.5f}, 1.0f, true, true},
                                           ViewCase{"BelowOnlyBelow", {0.0f, -11.5f}, 1.0f, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BehavioursTest, SpinTurnsAboutZInGameTimeKeepingOtherAxes) {
    GameObject& blade = Live("Blade");
    blade.transform().setLocalEulerAngles({0.0f, 180.0f, 10.0f});
    blade.AddComponent<engine::Spin>()->degreesPerSecond = -90.0f;
    world.Wake(blade);

    world.Ticks(30);
    // Half a second at -90 degrees a second turns 10 into -35, and the angle is read back in the
    // range from 0 to 360, hence 325.
    EXPECT_NEAR(blade.transform().localEulerAngles().z, 10.0f - 45.0f + 360.0f, 1e-2f);
    // The y angle of 180 must survive: a spin that wrote back only z would turn the object to face
    // the other way.
    EXPECT_NEAR(blade.transform().localEulerAngles().y, 180.0f, 1e-2f);

    Time::timeScale = 0.0f;
    world.Ticks(30);
    EXPECT_NEAR(blade.transform().localEulerAngles().z, 325.0f, 1e-2f);
}

TEST_F(BehavioursTest, MoveAtVelocityMovesTheTransformWhenThereIsNoBody) {
    GameObject& cloud = Live("Cloud", {1.0f, 2.0f, 4.0f});
    cloud.AddComponent<engine::MoveAtVelocity>()->velocity = {-3.0f, 0.5f};
    world.Wake(cloud);

    world.Ticks(60);
    // One second moves x by -3 and y by 0.5. The velocity has no z part, so the depth of 4 is
    // kept.
    ExpectNear(cloud.transform().position(), {-2.0f, 2.5f, 4.0f}, 1e-3f);
    Time::timeScale = 0.0f;
    world.Ticks(30);
    ExpectNear(cloud.transform().position(), {-2.0f, 2.5f, 4.0f}, 1e-3f);
}

TEST_F(BehavioursTest, MoveAtVelocityDrivesABodyAndHoldsItsVelocityAgainstGravity) {
    GameObject& spike = Live("Spike", {5.0f, 0.0f});
    auto& body = *spike.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 1.0f;
    spike.AddComponent<engine::MoveAtVelocity>()->velocity = {-4.0f, 0.0f};
    world.Wake(spike);

    world.Ticks(60);
    // Exact comparison is meant: the velocity is set anew rather than summed up, so no rounding or
    // leftover gravity may show.
    EXPECT_EQ(body.velocity().x, -4.0f);
    EXPECT_EQ(body.velocity().y, 0.0f);
    // One second at -4 takes x from 5 to 1.
    EXPECT_NEAR(spike.transform().position().x, 1.0f, 1e-3f);
    EXPECT_GT(spike.transform().position().y, -0.2f) << "gravity only ever acts for one step";
}

class PlayAnimationOnceTest : public ::testing::Test {
protected:
    // Builds and wakes a three-frame animation lasting 18 ticks, and points renderer at its
    // sprite. Call it before reading renderer, which is null until then.
    GameObject& Explosion(bool destroyWhenDone) {
        GameObject& boom = world.Spawn("Boom");
        renderer = boom.AddComponent<engine::SpriteRenderer>();
        auto& play = *boom.AddComponent<engine::PlayAnimationOnce>();
        play.frames = {"boom0", "boom1", "boom2"};
        play.framesPerSecond = 10.0f;
        play.destroyWhenDone = destroyWhenDone;
        world.Wake(boom);
        return boom;
    }

    TestWorld world;
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(PlayAnimationOnceTest, ShowsEachFrameForItsTimeThenSwitchesOff) {
    GameObject& boom = Explosion(false);
    // Waking alone shows the first frame, before any tick has run.
    EXPECT_EQ(renderer->sprite, "boom0");
    // At 10 frames a second each frame lasts 6 ticks.
    const std::vector<std::pair<int, const char*>> timeline = {
        {5, "boom0"}, {1, "boom1"}, {5, "boom1"}, {1, "boom2"}, {5, "boom2"}};
    // The steps add up to 17 ticks and look at the last tick of a frame and the first of the next,
    // so a change that comes one tick early or late fails.
    for (const auto& [ticks, sprite] : timeline) {
        world.Ticks(ticks);
        EXPECT_EQ(renderer->sprite, sprite) << "tick " << world.engine().tickCount();
        EXPECT_TRUE(boom.activeSelf());
    }
    // Tick 18 ends the third frame.
    world.Ticks(1);
    EXPECT_FALSE(boom.activeSelf());

    boom.SetActive(true);
    EXPECT_EQ(renderer->sprite, "boom0") << "each enable plays from the start";
}

TEST_F(PlayAnimationOnceTest, ALongAnimationEndsOnTheTickItsTimeIsUp) {
    GameObject& boom = world.Spawn("Boom");
    // There is no SpriteRenderer on this object, so only the timing is tested. Ten frames give
    // rounding more steps to build up in than three do, and the checks at 59 and 60 ticks leave no
    // room for a tick of drift.
    auto& play = *boom.AddComponent<engine::PlayAnimationOnce>();
    for (int i = 0; i < 10; ++i) play.frames.push_back("smoke" + std::to_string(i));
    play.framesPerSecond = 10.0f;
    world.Wake(boom);

    world.Ticks(59);
    EXPECT_TRUE(boom.activeSelf());
    world.Ticks(1);
    EXPECT_FALSE(boom.activeSelf()) << "ten frames at ten a second last sixty ticks";
}

TEST_F(PlayAnimationOnceTest, CanDestroyItsObjectWhenDone) {
    // An ObjectRef turns false once its object is destroyed, where a plain reference would be left
    // dangling.
    const engine::ObjectRef<GameObject> boom(&Explosion(true));
    world.Ticks(17);
    ASSERT_TRUE(boom);
    world.Ticks(1);
    EXPECT_FALSE(boom);
}

TEST_F(PlayAnimationOnceTest, FrozenGameTimeHoldsTheFrame) {
    Explosion(false);
    world.Ticks(6);
    Time::timeScale = 0.0f;
    // At full speed these 60 ticks would run well past the end of the animation.
    world.Ticks(60);
    EXPECT_EQ(renderer->sprite, "boom1");
}

}  // namespace
