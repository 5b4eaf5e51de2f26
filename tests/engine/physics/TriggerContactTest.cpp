/*
 * Checks when trigger contacts are reported, to whom and in which order. Recorders on the objects
 * write "receiver<-other" entries into one static log, which TakeLog returns and empties, so each
 * check sees only what came since the last one. A contact is reported once when an overlap begins,
 * to the object with the older collider first. The tests then change the world, from inside a
 * callback or between ticks, and check which reports still arrive.
 */
#include "PhysicsScene.h"

#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using engine::Collider2D;
using engine::GameObject;
using engine::ObjectRef;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using testing_support::PhysicsScene;
using testing_support::TriggerRecorder;
using Log = std::vector<std::string>;

namespace {

long CountOf(const Log& log, const std::string& entry) { return std::count(log.begin(), log.end(), entry); }

// A hazard made first (so it is the older side), and a bird overlapping it.
class TriggerContactTest : public ::testing::Test {
protected:
    // The hazard gets a collider but no body. Like the bird it stays asleep until the test wakes
    // it, so a test can still change it or add components first.
    GameObject& Hazard(const std::string& name, Vector2 at) {
        GameObject& hazard = scene.Object(name, at);
        scene.Box(hazard, {2.0f, 2.0f});
        scene.Recorder(hazard);
        return hazard;
    }

    GameObject& Bird(Vector2 at) {
        GameObject& bird = scene.Object("Bird", at);
        birdBody = &scene.Body(bird);
        scene.Circle(bird, 0.5f, false);
        birdRecorder = &scene.Recorder(bird);
        return bird;
    }

    PhysicsScene scene;
    // Both pointers stay null until Bird runs and then refer to the bird made last; the scene owns
    // what they point to.
    Rigidbody2D* birdBody = nullptr;
    TriggerRecorder* birdRecorder = nullptr;
};

TEST_F(TriggerContactTest, AnOverlapIsReportedOnceToBothSidesOlderFirst) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    // A circle of radius 0.5 at x 0.5 lies inside the hazard's box, which reaches from -1 to 1.
    GameObject& bird = Bird({0.5f, 0.0f});
    scene.Wake(hazard);
    scene.Wake(bird);

    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"}));
    // The overlap goes on through these ticks, and a lasting contact must not be reported again.
    scene.Ticks(10);
    EXPECT_EQ(scene.TakeLog(), Log{});
}

TEST_F(TriggerContactTest, TheOlderColliderHearsFirstWhicheverSideItIs) {
    for (const bool birdFirst : {true, false}) {
        // Each round gets its own scene, whose constructor also clears the shared log. The waking
        // order is the same in both rounds, so only the order of creation can change the result.
        PhysicsScene fresh;
        GameObject* bird = nullptr;
        GameObject* hazard = nullptr;
        const auto makeBird = [&] {
            bird = &fresh.Object("Bird", {0.5f, 0.0f});
            fresh.Body(*bird);
            fresh.Circle(*bird, 0.5f, false);
            fresh.Recorder(*bird);
        };
        const auto makeHazard = [&] {
            hazard = &fresh.Object("Hazard");
            fresh.Box(*hazard, {2.0f, 2.0f});
            fresh.Recorder(*hazard);
        };
        if (birdFirst) {
            makeBird();
            makeHazard();
        } else {
            makeHazard();
            makeBird();
        }
        fresh.Wake(*hazard);
        fresh.Wake(*bird);
        fresh.Ticks(1);
        EXPECT_EQ(fresh.TakeLog(),
                  birdFirst ? (Log{"Bird<-Hazard", "Hazard<-Bird"}) : (Log{"Hazard<-Bird", "Bird<-Hazard"}));
    }
}

TEST_F(TriggerContactTest, EveryComponentOfEachObjectHearsOfTheContact) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bird = Bird({0.5f, 0.0f});
    // A second recorder on the same object. Both of the bird's entries are expected after the
    // hazard's, because one side is served completely before the other.
    scene.Recorder(bird);
    scene.Wake(hazard);
    scene.Wake(bird);

    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard", "Bird<-Hazard"}));
}

TEST_F(TriggerContactTest, TheSecondSideHearsEvenWhenTheFirstSwitchesItOff) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bird = Bird({0.5f, 0.0f});
    // The hazard is older, so this runs before the bird's side is told. A pair whose delivery has
    // begun must still reach both sides.
    hazard.GetComponent<TriggerRecorder>()->onTrigger = [](TriggerRecorder&, Collider2D& other) {
        other.gameObject().SetActive(false);
    };
    scene.Wake(hazard);
    scene.Wake(bird);

    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"}));
    EXPECT_FALSE(bird.activeSelf());

    scene.Ticks(5);
    EXPECT_EQ(scene.TakeLog(), Log{}) << "switched off, the bird is out of the world";

    // Leaving the world ended the old contact, so coming back counts as a new one. The hazard's
    // callback is still set and switches the bird off again, yet both entries appear.
    bird.SetActive(true);
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"})) << "back in the world, a new overlap";
}

TEST_F(TriggerContactTest, AFatalPairThatClearsSimulatedSkipsTheLaterPairsOfTheStep) {
    // The spikes cover y from -0.4 to 1.6 and the column from -1.6 to 0.4, so a bird at the origin
    // touches both in the same step.
    GameObject& spikes = Hazard("Spikes", {0.0f, 0.6f});
    GameObject& column = Hazard("Column", {0.0f, -0.6f});
    GameObject& bird = Bird({0.0f, 0.0f});
    // The bird is the youngest object and so the second side of its pairs. By the time this runs
    // the hazard of the first pair has its entry, and the other pair must be dropped whole.
    birdRecorder->onTrigger = [this](TriggerRecorder&, Collider2D&) { birdBody->setSimulated(false); };
    for (GameObject* o : {&spikes, &column, &bird}) scene.Wake(*o);

    scene.Ticks(1);
    const Log log = scene.TakeLog();
    EXPECT_EQ(log.size(), 2u) << "one pair delivered, the other skipped";
    // Which of the two pairs comes first is left open, so the counts are summed over both hazards.
    EXPECT_EQ(CountOf(log, "Bird<-Spikes") + CountOf(log, "Bird<-Column"), 1);
    EXPECT_EQ(CountOf(log, "Spikes<-Bird") + CountOf(log, "Column<-Bird"), 1);

    scene.Ticks(3);
    EXPECT_EQ(scene.TakeLog(), Log{});
}

TEST_F(TriggerContactTest, ADestroyedObjectHearsNothingMoreInTheSameStep) {
    GameObject& spikes = Hazard("Spikes", {0.0f, 0.6f});
    GameObject& column = Hazard("Column", {0.0f, -0.6f});
    GameObject& bird = Bird({0.0f, 0.0f});
    const auto destroyBird = [this](TriggerRecorder& self, Collider2D& other) {
        // Destroying goes further than switching off: the bird misses even its own side of the
        // pair being delivered, so a single entry remains.
        self.gameObject().world().Destroy(other.gameObject());
    };
    spikes.GetComponent<TriggerRecorder>()->onTrigger = destroyBird;
    column.GetComponent<TriggerRecorder>()->onTrigger = destroyBird;
    for (GameObject* o : {&spikes, &column, &bird}) scene.Wake(*o);
    // Taken while the bird is alive. After the tick the plain reference must not be used, but the
    // ObjectRef can still be tested and turns false.
    const ObjectRef<GameObject> birdRef(&bird);

    scene.Ticks(1);
    const Log log = scene.TakeLog();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(CountOf(log, "Spikes<-Bird") + CountOf(log, "Column<-Bird"), 1);
    EXPECT_FALSE(birdRef);
}

TEST_F(TriggerContactTest, ABodyThatIsNotSimulatedMeetsNothing) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bird = Bird({0.5f, 0.0f});
    birdBody->setSimulated(false);
    scene.Wake(hazard);
    scene.Wake(bird);

    scene.Ticks(5);
    EXPECT_EQ(scene.TakeLog(), Log{});

    // The bird has not moved, so the report comes from its body entering the simulation on top of
    // the hazard.
    birdBody->setSimulated(true);
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"}));
}

TEST_F(TriggerContactTest, SimulatedWrittenAsAFieldTakesEffectAtTheNextStep) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bird = Bird({0.5f, 0.0f});
    // Writes the value through the registry's field description instead of calling setSimulated,
    // so the change has to be noticed by the next step.
    const engine::FieldInfo* field = scene.engine().world().registry().Find("Rigidbody2D")->FindField("simulated");
    ASSERT_NE(field, nullptr);
    // The smallest context the field reader accepts. It resolves no object references, which is
    // enough for a plain bool.
    struct NoFiles : engine::ReadContext {
        explicit NoFiles(engine::World& w) : w_(w) {}
        GameObject* ResolveObject(std::string_view) override { return nullptr; }
        engine::World& world() override { return w_; }
        engine::World& w_;
    } context{scene.engine().world()};
    field->read(birdBody, false, context);
    scene.Wake(hazard);
    scene.Wake(bird);

    scene.Ticks(3);
    EXPECT_EQ(scene.TakeLog(), Log{});
    field->read(birdBody, true, context);
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"}));
}

TEST_F(TriggerContactTest, ADisabledColliderOrAnInactiveObjectIsOutOfTheWorld) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bird = Bird({0.5f, 0.0f});
    hazard.SetActive(false);
    scene.Wake(hazard);
    scene.Wake(bird);
    scene.Ticks(3);
    EXPECT_EQ(scene.TakeLog(), Log{});

    // The collider is disabled before its object is switched on, so an active object alone must
    // not bring it into the world. Both have to be on.
    hazard.GetComponent<Collider2D>()->setEnabled(false);
    hazard.SetActive(true);
    scene.Ticks(3);
    EXPECT_EQ(scene.TakeLog(), Log{});

    hazard.GetComponent<Collider2D>()->setEnabled(true);
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"}));
}

TEST_F(TriggerContactTest, AChildColliderReportsItsOwnObjectAndTag) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bird = scene.Object("Bird", {3.0f, 0.0f});
    bird.tag = "Player";
    Rigidbody2D& body = scene.Body(bird);
    // The head's offset puts it at world x 0.5, inside the hazard, while the bird itself stays at
    // 3 and has no collider of its own.
    GameObject& head = scene.Object("Head", {-2.5f, 0.0f}, &bird);
    head.tag = "Head";
    scene.Circle(head, 0.4f);
    scene.Recorder(head);
    std::string seenTag;
    Rigidbody2D* seenBody = nullptr;
    hazard.GetComponent<TriggerRecorder>()->onTrigger = [&](TriggerRecorder&, Collider2D& other) {
        seenTag = other.gameObject().tag;
        // The contact names the child object and its tag, but the body is the one found on the
        // parent.
        seenBody = other.attachedRigidbody();
    };
    scene.Wake(hazard);
    scene.Wake(bird);

    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Head", "Head<-Hazard"}));
    EXPECT_EQ(seenTag, "Head");
    EXPECT_EQ(seenBody, &body);
}

TEST_F(TriggerContactTest, AChildColliderFollowsChangesOfItsPoseAndScale) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bird = scene.Object("Bird", {4.0f, 0.0f});
    scene.Body(bird);
    GameObject& wing = scene.Object("Wing", {0.0f, 2.0f}, &bird);
    scene.Box(wing, {0.5f, 0.5f});
    scene.Recorder(wing);
    scene.Wake(hazard);
    scene.Wake(bird);
    scene.Ticks(2);
    EXPECT_EQ(scene.TakeLog(), Log{});

    // The wing is now at (0.5, 2). Its half height of 0.25 puts the lower edge at 1.75, clear of
    // the hazard's top at 1.
    wing.transform().setLocalPosition({-3.5f, 2.0f, 0.0f});
    scene.Ticks(2);
    EXPECT_EQ(scene.TakeLog(), Log{}) << "still above the hazard";

    // Five times the height gives a half height of 1.25, so the lower edge drops to 0.75 and the
    // shapes overlap although the wing has not moved.
    wing.transform().setLocalScale({1.0f, 5.0f, 1.0f});
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Wing", "Wing<-Hazard"}));

    // Growing while it overlaps is the same contact going on.
    for (int i = 0; i < 5; ++i) {
        // The width scale goes from 1.0 to 1.8 with a tick after each change, so a reshape that
        // ended and restarted the contact would add entries.
        wing.transform().setLocalScale({1.0f + 0.2f * static_cast<float>(i), 5.0f, 1.0f});
        scene.Ticks(1);
    }
    EXPECT_EQ(scene.TakeLog(), Log{});
}

TEST_F(TriggerContactTest, AColliderWithoutABodyIsMovedByItsTransform) {
    GameObject& hazard = Hazard("Hazard", {-6.0f, 0.0f});
    GameObject& bird = Bird({0.0f, 0.0f});
    scene.Wake(hazard);
    scene.Wake(bird);
    scene.Ticks(2);
    EXPECT_EQ(scene.TakeLog(), Log{});

    hazard.transform().setPosition({0.5f, 0.0f, 0.0f});
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"}));
}

TEST_F(TriggerContactTest, ABodyAddedAboveBodilessCollidersTakesThemOver) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bullet = scene.Object("Bullet", {4.0f, 0.0f});
    scene.Circle(bullet, 0.2f);
    scene.Recorder(bullet);
    scene.Wake(hazard);
    scene.Wake(bullet);
    scene.Ticks(1);

    // The body arrives after the bullet's collider has already been stepped without one. The
    // collider has to move over to it, or the velocity set below would not carry the collider
    // along.
    Rigidbody2D& body = *bullet.AddComponent<Rigidbody2D>();
    body.gravityScale = 0.0f;
    body.setVelocity({-60.0f, 0.0f});
    // The bullet moves one unit per tick, from 4 to -1. It enters the hazard on the way and is
    // still inside at the end, so one contact is expected.
    scene.Ticks(5);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bullet", "Bullet<-Hazard"}));
    EXPECT_EQ(bullet.GetComponent<Collider2D>()->attachedRigidbody(), &body);
}

TEST_F(TriggerContactTest, AComponentAddedByAContactWaitsForItsStart) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    GameObject& bird = Bird({0.5f, 0.0f});
    // The new recorder is added before the bird's side is served, but it has not started yet, so
    // the bird still gives one entry and not two.
    hazard.GetComponent<TriggerRecorder>()->onTrigger = [](TriggerRecorder&, Collider2D& other) {
        other.gameObject().AddComponent<TriggerRecorder>();
    };
    scene.Wake(hazard);
    scene.Wake(bird);

    scene.Ticks(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"}));
}

struct LayerCase {
    const char* name;
    const char* birdLayer;
    const char* otherLayer;
    bool meet;
};

class LayerContactTest : public ::testing::TestWithParam<LayerCase> {
protected:
    PhysicsScene scene;
};

TEST_P(LayerContactTest, OnlyLayersThatMeetMakeContacts) {
    const LayerCase c = GetParam();
    // Hazard is listed without being in a pair, and Default is not listed at all; both must still
    // meet the layers they are tried with.
    scene.physics().SetLayerCollisions({"Bird", "Casing", "Gun", "Hazard"}, {{"Bird", "Casing"}, {"Gun", "Bird"}});
    GameObject& other = scene.Object("Other");
    scene.Box(other, {1.0f, 1.0f}).layer = c.otherLayer;
    // Only this object records, so a contact shows as one entry even though it has two sides.
    scene.Recorder(other);
    GameObject& bird = scene.Object("Bird", {0.2f, 0.0f});
    scene.Body(bird);
    scene.Circle(bird, 0.5f, false).layer = c.birdLayer;
    scene.Wake(other);
    scene.Wake(bird);

    scene.Ticks(2);
    EXPECT_EQ(scene.TakeLog().size(), c.meet ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerContactTest,
                         ::testing::Values(LayerCase{"BirdCasing", "Bird", "Casing", false},
                                           LayerCase{"BirdGun", "Bird", "Gun", false},
                                           LayerCase{"BirdHazard", "Bird", "Hazard", true},
                                           LayerCase{"CasingCasing", "Casing", "Casing", true},
                                           LayerCase{"UnlistedMeetsAll", "Default", "Casing", true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TriggerContactTest, ANewLayerTableAppliesToCollidersAlreadyInTheWorld) {
    GameObject& hazard = Hazard("Hazard", {0.0f, 0.0f});
    hazard.GetComponent<Collider2D>()->layer = "Casing";
    GameObject& bird = Bird({0.5f, 0.0f});
    bird.GetComponent<Collider2D>()->layer = "Bird";
    scene.Wake(hazard);
    scene.Wake(bird);
    // The table is set after both colliders are awake, so it must apply to them without their
    // being switched off and on.
    scene.physics().SetLayerCollisions({"Bird", "Casing"}, {{"Bird", "Casing"}});
    scene.Ticks(3);
    EXPECT_EQ(scene.TakeLog(), Log{});

    // This table doesn't name Hazard, so the bird now meets everything. The existing overlap is
    // then reported as new, without moving either object.
    bird.GetComponent<Collider2D>()->layer = "Hazard";
    scene.Ticks(2);
    EXPECT_EQ(scene.TakeLog(), (Log{"Hazard<-Bird", "Bird<-Hazard"})) << "a layer changed on a live collider";
}

}  // namespace
