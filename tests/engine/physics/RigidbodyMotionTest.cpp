/*
 * Checks how Rigidbody2D carries motion between a game object's transform and its Box2D body. The
 * tests build objects asleep through PhysicsScene, set fields and velocities, wake them, run fixed
 * ticks and compare the result with a formula worked out by hand. They cover both directions: a
 * step writes the body's pose back to the transform, and a transform moved by code places the body
 * before the next step. Time::timeScale is static state outside the scene, so the tests that set
 * it to zero also set it back to one.
 */
#include "PhysicsScene.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using testing_support::PhysicsScene;

namespace {

// The rounded expectations below, such as 3 units per second reaching 1.5 after 30 ticks, hold
// only for a tick of 1/60 second.
constexpr float kDt = Time::kTickSeconds;

class RigidbodyMotionTest : public ::testing::Test {
protected:
    PhysicsScene scene;
};

struct DragCase {
    float linearDrag;
    int steps;
};

class LinearDragTest : public ::testing::TestWithParam<DragCase> {
protected:
    PhysicsScene scene;
};

TEST_P(LinearDragTest, VelocityDecaysAsBox2DDampingDoesEachStep) {
    const DragCase c = GetParam();
    GameObject& bird = scene.Object("Bird");
    Rigidbody2D& body = scene.Body(bird);
    body.linearDrag = c.linearDrag;
    body.setVelocity({12.0f, -6.0f});
    scene.Wake(bird);

    scene.Ticks(c.steps);

    // Box2D scales the velocity by 1 / (1 + dt * damping) once per step.
    const float factor = std::pow(1.0f / (1.0f + kDt * c.linearDrag), static_cast<float>(c.steps));
    // Both axes shrink by the same factor, so drag slows the body without changing its direction.
    EXPECT_NEAR(body.velocity().x, 12.0f * factor, 1e-4f);
    EXPECT_NEAR(body.velocity().y, -6.0f * factor, 1e-4f);
}

// With no drag the factor is 1 and the velocity must stay as set. Drag 1 for one step turns 12
// into 12 * 60/61, about 11.80. Drag 20 multiplies by 0.75 in each step, so after 120 steps the
// expected speed is practically zero.
INSTANTIATE_TEST_SUITE_P(Drag, LinearDragTest,
                         ::testing::Values(DragCase{0.0f, 10}, DragCase{1.0f, 1}, DragCase{1.0f, 60},
                                           DragCase{5.0f, 30}, DragCase{20.0f, 120}));

TEST_F(RigidbodyMotionTest, AngularDragDampsTurningAsBox2DDoes) {
    GameObject& casing = scene.Object("Casing");
    Rigidbody2D& body = scene.Body(casing);
    body.fixedRotation = false;
    body.angularDrag = 2.0f;
    scene.Box(casing, {0.2f, 0.5f}, false);
    body.setAngularVelocity(90.0f);
    scene.Wake(casing);

    scene.Ticks(20);
    // Each step multiplies the turn rate by 30/31, so 90 degrees per second falls to about 46.7
    // after 20 steps.
    EXPECT_NEAR(body.angularVelocity(), 90.0f * std::pow(1.0f / (1.0f + kDt * 2.0f), 20.0f), 1e-3f);
}

TEST_F(RigidbodyMotionTest, AVelocityGivenBeforeTheBodyExistsIsKept) {
    GameObject& blade = scene.Object("Blade");
    Rigidbody2D& body = scene.Body(blade, RigidbodyType2D::Kinematic);
    // Both velocities are set while the object is still asleep, so the component has to hold them
    // and hand them to the body once it is made.
    body.setVelocity({3.0f, 0.0f});
    body.setAngularVelocity(90.0f);
    scene.Wake(blade);

    scene.Ticks(30);
    // Thirty ticks are half a second: 3 units per second gives 1.5 units and 90 degrees per second
    // gives 45 degrees.
    EXPECT_NEAR(blade.transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(blade.transform().eulerAngles().z, 45.0f, 1e-2f);
}

TEST_F(RigidbodyMotionTest, GravityPullsDownInProportionToTheGravityScale) {
    for (const float scale : {0.0f, 1.0f, 2.5f}) {
        // The birds of earlier rounds stay in the scene, but they have no colliders and so can't
        // disturb the new one. Each bird is measured after its own first tick, when gravity has
        // acted once: at scale 1 that is -9.81 / 60, about -0.1635.
        GameObject& bird = scene.Object("Bird");
        Rigidbody2D& body = scene.Body(bird, RigidbodyType2D::Dynamic, scale);
        scene.Wake(bird);
        scene.Ticks(1);
        EXPECT_NEAR(body.velocity().y, -9.81f * scale * kDt, 1e-5f) << "gravity scale " << scale;
        EXPECT_EQ(body.velocity().x, 0.0f);
    }
}

TEST_F(RigidbodyMotionTest, ForcesAddUpUntilTheNextStepAndAreSpentByIt) {
    GameObject& bird = scene.Object("Bird");
    Rigidbody2D& body = scene.Body(bird);
    body.mass = 2.0f;
    scene.Wake(bird);

    body.AddForce({4.0f, 0.0f});
    body.AddForce({2.0f, -3.0f});
    scene.Ticks(1);
    // The two forces sum to (6, -3). Divided by mass 2 and applied for 1/60 second, they give a
    // velocity of (0.05, -0.025).
    EXPECT_NEAR(body.velocity().x, 6.0f / 2.0f * kDt, 1e-6f);
    EXPECT_NEAR(body.velocity().y, -3.0f / 2.0f * kDt, 1e-6f);

    const Vector2 afterPush = body.velocity();
    scene.Ticks(3);
    // Exact equality is meant: a force left over from the first step would speed the body up again
    // in these three.
    EXPECT_EQ(body.velocity().x, afterPush.x);
    EXPECT_EQ(body.velocity().y, afterPush.y);
}

TEST_F(RigidbodyMotionTest, AForceAddedWhileTimeStandsStillWaitsForTheNextStep) {
    GameObject& bird = scene.Object("Bird");
    Rigidbody2D& body = scene.Body(bird);
    scene.Wake(bird);

    Time::timeScale = 0.0f;
    body.AddForce({0.0f, 6.0f});
    // These ticks pass without a physics step, so the force must be neither applied nor dropped.
    scene.Ticks(5);
    EXPECT_EQ(body.velocity().y, 0.0f);

    Time::timeScale = 1.0f;
    scene.Ticks(1);
    // The force counts for one step only, giving 6 / 60 = 0.1. Had it piled up over the idle ticks
    // as well, the result would be several times larger.
    EXPECT_NEAR(body.velocity().y, 6.0f * kDt, 1e-6f);
}

TEST_F(RigidbodyMotionTest, TimeScaleZeroStepsNothing) {
    GameObject& bird = scene.Object("Bird", {1.0f, 2.0f});
    Rigidbody2D& body = scene.Body(bird, RigidbodyType2D::Dynamic, 1.0f);
    body.setVelocity({3.0f, 0.0f});
    scene.Wake(bird);

    Time::timeScale = 0.0f;
    scene.Ticks(10);
    EXPECT_EQ(body.position().x, 1.0f);
    EXPECT_EQ(body.position().y, 2.0f);
    // Gravity is on for this body, so a zero here shows that no pull was gathered while time stood
    // still.
    EXPECT_EQ(body.velocity().y, 0.0f);
    EXPECT_EQ(bird.transform().position().x, 1.0f);

    Time::timeScale = 1.0f;
    scene.Ticks(1);
    EXPECT_GT(body.position().x, 1.0f);
}

struct MoveCase {
    const char* name;
    RigidbodyType2D type;
    Vector2 start;
    Vector2 velocity;
    Vector2 target;
    float gravityScale;
    float linearDrag;
};

class MovePositionTest : public ::testing::TestWithParam<MoveCase> {
protected:
    PhysicsScene scene;
};

// MovePosition is carried out by the next step, which must end exactly on the target. Whatever
// brings the body there must not show afterwards: the velocity read back is the one set before the
// move, untouched by that step's gravity and drag.
TEST_P(MovePositionTest, LandsExactlyOnTheTargetWithItsVelocityBack) {
    const MoveCase c = GetParam();
    GameObject& mover = scene.Object("Mover", c.start);
    Rigidbody2D& body = scene.Body(mover, c.type, c.gravityScale);
    body.linearDrag = c.linearDrag;
    scene.Box(mover, {1.0f, 1.0f});
    body.setVelocity(c.velocity);
    scene.Wake(mover);

    body.MovePosition(c.target);
    scene.Ticks(1);

    // These comparisons are exact on purpose, for the body and the transform alike; being merely
    // near the target is not enough.
    EXPECT_EQ(body.position().x, c.target.x);
    EXPECT_EQ(body.position().y, c.target.y);
    EXPECT_EQ(mover.transform().position().x, c.target.x);
    EXPECT_EQ(mover.transform().position().y, c.target.y);
    EXPECT_EQ(body.velocity().x, c.velocity.x);
    EXPECT_EQ(body.velocity().y, c.velocity.y);
}

// The far jump covers about 8.4 units in one step. The last row has a velocity of its own, which
// must neither shift the landing point nor be lost. The row names become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, MovePositionTest,
    ::testing::Values(
        MoveCase{"KinematicShortHop", RigidbodyType2D::Kinematic, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.1f, 0.3f}, 0.0f, 0.0f},
        MoveCase{"DynamicAgainstGravityAndDrag",
                 RigidbodyType2D::Dynamic,
                 {-12.0f, 1.0f},
                 {1.5f, -2.0f},
                 {-11.93f, 1.0707f},
                 1.0f,
                 3.0f},
        // Further than Box2D lets a body travel in one step.
        MoveCase{"DynamicFarJump", RigidbodyType2D::Dynamic, {0.0f, 0.0f}, {0.0f, 0.0f}, {7.3f, -4.1f}, 1.0f, 0.0f},
        MoveCase{"KinematicKeepsItsOwnVelocity",
                 RigidbodyType2D::Kinematic,
                 {3.0f, 3.0f},
                 {-4.0f, 0.5f},
                 {3.0f, 2.2f},
                 0.0f,
                 0.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RigidbodyMotionTest, AfterAMoveTheBodyGoesOnWithItsOwnVelocity) {
    GameObject& mover = scene.Object("Mover");
    Rigidbody2D& body = scene.Body(mover, RigidbodyType2D::Kinematic);
    body.setVelocity({6.0f, 0.0f});
    scene.Wake(mover);

    body.MovePosition({-2.0f, 1.0f});
    scene.Ticks(2);
    // The first tick lands on (-2, 1) and the second moves on by 6 / 60, to about -1.9. A target
    // that was not cleared would hold the body at -2.
    EXPECT_NEAR(body.position().x, -2.0f + 6.0f * kDt, 1e-5f);
    EXPECT_EQ(body.position().y, 1.0f);
}

struct MassCase {
    const char* name;
    float mass;
    bool box;
    bool circle;
    bool childBox;
};

class MassTest : public ::testing::TestWithParam<MassCase> {
protected:
    PhysicsScene scene;
};

TEST_P(MassTest, TheSetMassStaysWhateverFixturesTheBodyGets) {
    const MassCase c = GetParam();
    GameObject& bird = scene.Object("Bird");
    Rigidbody2D& body = scene.Body(bird);
    body.mass = c.mass;
    if (c.box) scene.Box(bird, {2.0f, 2.0f}, false);
    if (c.circle) scene.Circle(bird, 1.5f, true);
    // The wing has no body of its own, so its box becomes part of the bird's body and could change
    // that body's mass.
    if (c.childBox) scene.Box(scene.Object("Wing", {1.0f, 0.0f}, &bird), {3.0f, 1.0f}, false);
    scene.Wake(bird);

    // The force grows with the set mass, so every row expects the same speed, 30 / 60 = 0.5. Box2D
    // can derive a body's mass from its fixtures; if that value won, the rows with fixtures would
    // miss.
    const Vector2 force{c.mass * 30.0f, 0.0f};
    body.AddForce(force);
    scene.Ticks(1);
    // F / m over one step: 30 * dt whatever the mass, if the mass is the set one.
    EXPECT_NEAR(body.velocity().x, 30.0f * kDt, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MassTest,
                         ::testing::Values(MassCase{"NoFixture", 3.0f, false, false, false},
                                           MassCase{"Box", 3.0f, true, false, false},
                                           MassCase{"BoxAndTrigger", 0.25f, true, true, false},
                                           MassCase{"ChildFixture", 7.0f, true, false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(RigidbodyMotionTest, TheMassStaysWhenAFixtureIsAddedOrReshapedLater) {
    GameObject& bird = scene.Object("Bird");
    Rigidbody2D& body = scene.Body(bird);
    body.mass = 2.0f;
    GameObject& wing = scene.Object("Wing", {0.0f, 0.0f}, &bird);
    scene.Box(wing, {1.0f, 1.0f}, false);
    // Switched off before the wake, the wing adds no shape at first, so its box joins a body that
    // already exists.
    wing.SetActive(false);
    scene.Wake(bird);

    wing.SetActive(true);
    wing.transform().setLocalScale({4.0f, 4.0f, 1.0f});
    // This tick lets the new and rescaled box take effect before the force is added, so the next
    // step uses whatever mass is left after those changes.
    scene.Ticks(1);
    body.AddForce({2.0f * 30.0f, 0.0f});
    scene.Ticks(1);
    EXPECT_NEAR(body.velocity().x, 30.0f * kDt, 1e-5f);
}

TEST_F(RigidbodyMotionTest, KinematicChildrenTakeTheWorldPoseOfAMovingParent) {
    GameObject& carrier = scene.Object("Carrier");
    GameObject& gun = scene.Object("Gun", {2.0f, 0.0f}, &carrier);
    Rigidbody2D& body = scene.Body(gun, RigidbodyType2D::Kinematic);
    scene.Wake(carrier);
    scene.Ticks(1);

    carrier.transform().setPosition({5.0f, 1.0f, 0.0f});
    carrier.transform().setEulerAngles({0.0f, 0.0f, 90.0f});
    scene.Ticks(1);

    // The gun's local offset (2, 0) turned by 90 degrees is (0, 2); added to the carrier's (5, 1)
    // this gives (5, 3).
    EXPECT_NEAR(body.position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body.position().y, 3.0f, 1e-5f);
    // The step must not disturb the local offset when it writes the pose back, or the gun would
    // drift away from its carrier.
    EXPECT_NEAR(gun.transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(gun.transform().localPosition().y, 0.0f, 1e-5f);
}

TEST_F(RigidbodyMotionTest, WritingBackKeepsDepthAndOtherRotationsAndGoesThroughTheParent) {
    GameObject& holder = scene.Object("Holder", {10.0f, 0.0f});
    holder.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& casing = scene.Object("Casing", {0.0f, 0.0f}, &holder);
    casing.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    casing.transform().setLocalEulerAngles({0.0f, 180.0f, 30.0f});
    Rigidbody2D& body = scene.Body(casing);
    body.fixedRotation = false;
    body.angularDrag = 0.0f;
    scene.Box(casing, {0.5f, 0.5f}, false);
    body.setVelocity({6.0f, 0.0f});
    body.setAngularVelocity(60.0f);
    scene.Wake(holder);

    scene.Ticks(30);

    const Vector3 world = casing.transform().position();
    // Half a second at 6 units per second is 3 world units from the holder's 10. The holder is
    // scaled by 2, so the same way is 1.5 in local units.
    EXPECT_NEAR(world.x, 10.0f + 3.0f, 1e-3f);
    EXPECT_NEAR(world.y, 0.0f, 1e-5f);
    EXPECT_NEAR(world.z, 3.0f, 1e-5f);
    EXPECT_NEAR(casing.transform().localPosition().x, 1.5f, 1e-3f);
    const Vector3 euler = casing.transform().eulerAngles();
    // Physics owns only the turn about z, which goes from 30 to 60 degrees. The half turn about y
    // and the depth of 3 must survive the write back.
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 180.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 60.0f, 1e-2f);
}

TEST_F(RigidbodyMotionTest, FixedRotationKeepsTheTransformsTurnAgainstAnyAngularVelocityFromContacts) {
    GameObject& bird = scene.Object("Bird");
    bird.transform().setEulerAngles({0.0f, 0.0f, 15.0f});
    Rigidbody2D& body = scene.Body(bird, RigidbodyType2D::Dynamic, 1.0f);
    scene.Box(bird, {1.0f, 1.0f}, false);
    // The ground sits off centre under a tilted bird, so the contact pushes to one side and would
    // turn a body that is free to rotate.
    GameObject& ground = scene.Object("Ground", {0.3f, -1.2f});
    scene.Box(ground, {4.0f, 1.0f}, false);
    scene.Wake(bird);
    scene.Wake(ground);

    scene.Ticks(60);

    EXPECT_TRUE(body.fixedRotation);
    EXPECT_NEAR(bird.transform().eulerAngles().z, 15.0f, 1e-4f);
    // In free fall the bird would drop nearly 5 units in this second, while the ground's top is at
    // -0.7.
    EXPECT_GT(bird.transform().position().y, -1.0f) << "the ground holds the bird up";
}

TEST_F(RigidbodyMotionTest, CodeThatMovesTheTransformMovesTheBody) {
    GameObject& bird = scene.Object("Bird");
    Rigidbody2D& body = scene.Body(bird);
    body.setVelocity({1.0f, 0.0f});
    scene.Wake(bird);
    scene.Ticks(1);

    bird.transform().setPosition({-12.0f, 4.0f, 0.0f});
    scene.Ticks(1);

    // The new place is taken over before the step, which then adds one tick of the body's own
    // velocity. The jump itself must not count as speed.
    EXPECT_NEAR(body.position().x, -12.0f + kDt, 1e-5f);
    EXPECT_EQ(body.position().y, 4.0f);
    EXPECT_EQ(body.velocity().x, 1.0f);
}

TEST_F(RigidbodyMotionTest, APooledBodyReenabledElsewhereStartsFromItsNewPlace) {
    GameObject& bullet = scene.Object("Bullet");
    Rigidbody2D& body = scene.Body(bullet);
    scene.Wake(bullet);
    scene.Ticks(1);

    bullet.SetActive(false);
    bullet.transform().setPosition({8.0f, -3.0f, 0.0f});
    bullet.SetActive(true);

    // No tick runs after the object is switched on again, so the body must already be at the new
    // place on enabling.
    EXPECT_EQ(body.position().x, 8.0f);
    EXPECT_EQ(body.position().y, -3.0f);
}

TEST_F(RigidbodyMotionTest, OutOfTheWorldABodyIsWhereItsTransformIs) {
    GameObject& bird = scene.Object("Bird");
    Rigidbody2D& body = scene.Body(bird);
    scene.Wake(bird);
    body.setSimulated(false);
    scene.Ticks(1);

    bird.transform().setPosition({4.0f, 5.0f, 0.0f});
    // Read without a tick in between: while the body is not simulated its position has to come
    // from the transform, not from the last simulated pose.
    EXPECT_EQ(body.position().x, 4.0f);
    EXPECT_EQ(body.position().y, 5.0f);
}

TEST_F(RigidbodyMotionTest, AnInactiveBodyStaysWhereItIs) {
    GameObject& bullet = scene.Object("Bullet");
    Rigidbody2D& body = scene.Body(bullet, RigidbodyType2D::Dynamic, 1.0f);
    body.setVelocity({5.0f, 0.0f});
    scene.Wake(bullet);
    bullet.SetActive(false);

    scene.Ticks(10);

    EXPECT_EQ(body.position().x, 0.0f);
    EXPECT_EQ(bullet.transform().position().x, 0.0f);
}

}  // namespace

namespace {

// Reads the head of Box2D's body list, so the scene must hold exactly one body. With none the
// pointer is null, and with several the head is the one created last.
float BodyAngleDegrees(PhysicsScene& scene) {
    return scene.physics().box2d().GetBodyList()->GetAngle() * engine::Mathf::Rad2Deg;
}

TEST_F(RigidbodyMotionTest, ASlidingColliderKeepsItsTurnAndTakesANewOne) {
    GameObject& coin = scene.Object("Coin");
    // The coin gets no Rigidbody2D, yet physics still keeps a Box2D body for its collider, and
    // that is the body measured here.
    scene.Circle(coin, 0.5f);
    coin.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
    scene.Wake(coin);
    for (int i = 1; i <= 3; ++i) {
        coin.transform().setPosition({-0.5f * static_cast<float>(i), 1.0f, 0.0f});
        scene.Ticks(1);
        // Only the position changes in these rounds, so placing the body anew must not reset its
        // angle.
        EXPECT_NEAR(BodyAngleDegrees(scene), 30.0f, 1e-4f);
    }
    coin.transform().setEulerAngles({0.0f, 0.0f, 60.0f});
    scene.Ticks(1);
    EXPECT_NEAR(BodyAngleDegrees(scene), 60.0f, 1e-4f);
}

TEST_F(RigidbodyMotionTest, ABodyTurnedByPhysicsThenMovedByCodeKeepsTheTurn) {
    GameObject& wheel = scene.Object("Wheel");
    Rigidbody2D& body = scene.Body(wheel, RigidbodyType2D::Kinematic);
    body.fixedRotation = false;
    scene.Circle(wheel, 0.5f);
    scene.Wake(wheel);
    wheel.transform().setPosition({1.0f, 0.0f, 0.0f});
    scene.Ticks(1);
    body.setAngularVelocity(90.0f);
    scene.Ticks(30);
    body.setAngularVelocity(0.0f);
    const float turned = BodyAngleDegrees(scene);
    // The turn should be about 45 degrees. The test stops here if the wheel hardly turned, because
    // keeping an angle near zero would prove nothing.
    ASSERT_GT(turned, 40.0f);

    wheel.transform().setPosition({2.0f, 0.0f, 0.0f});
    scene.Ticks(1);
    // The first move by code happened at angle zero. This one must use the angle physics has
    // reached since, not the one that went with the earlier move.
    EXPECT_NEAR(BodyAngleDegrees(scene), turned, 1e-3f);
    EXPECT_EQ(body.position().x, 2.0f);
}

}  // namespace
