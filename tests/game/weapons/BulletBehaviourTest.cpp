/*
 * Checks what a bullet does when it leaves the level, when the game pauses and when it strikes
 * something. A stage with a real level controller, a pool of head-shot texts and a log that
 * listens to the bullet's four channels lets one tick show the whole reaction: events and their
 * order, sounds, damage, parking and text. Bullets are put at rest beside a trigger box, so the
 * contact comes from their position and not from their speed. Later tests follow the texts over
 * time and check how several of them share the space.
 */
#include "LevelStage.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/HeadShotTextAnimation.h"
#include "game/weapons/HeadShotTextsPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using testing_support::LevelStage;
using Log = std::vector<std::string>;

namespace {

// Listens to the bullet's channels as the level controller and the effect
// pools would, noting each event with its point and the boss's health then.
struct EventLog {
    LevelStage* stage = nullptr;
    Log entries;

    // The shot events carry no point, so only their place in the order is recorded.
    void Note(const std::string& what) { entries.push_back(what); }
    // Adds the boss's health to the entry, which shows whether the damage had already been taken
    // when the event was raised. Two fixed decimals keep the text exact, as in
    // "OnBulletHit(4.00,0.30) health 38".
    void NoteAt(const std::string& what, engine::Vector2 p) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(2) << what << "(" << p.x << "," << p.y << ") health "
             << stage->level().eagleCurrentHealth;
        entries.push_back(text.str());
    }
    void OnHeadShotHit() { Note("OnHeadShotHit"); }
    void OnChestShotHit() { Note("OnChestShotHit"); }
    void OnBirdWasHit(engine::Vector2 p) { NoteAt("OnBirdWasHit", p); }
    void OnBulletHit(engine::Vector2 p) { NoteAt("OnBulletHit", p); }
};

// A level whose controller takes the boss's damage, the level's head-shot
// texts, a bullet at rest and objects for it to strike.
class BulletStage {
public:
    // Both the place where a stopped bullet is expected and the position given to the parent of
    // the head-shot texts.
    static constexpr engine::Vector3 kParking{-40.0f, -20.0f, 0.0f};
    static constexpr int kHeadShotTextsPooled = 8;

    // The controller and the log subscribe by address to channels shared by all bullets, so a
    // stage has to stay where it was built while bullets can still raise events. The log gets its
    // stage before it subscribes, because noting a point reads the health through it. Play starts
    // last, when the listeners are in place.
    BulletStage() {
        MakeHeadShotTexts();
        game::SceneController& level = stage.level();
        level.eagleCurrentHealth = 40;
        game::BulletBehaviour::OnHeadShotHit.Subscribe<&game::SceneController::OnHeadShotHit>(&level);
        game::BulletBehaviour::OnChestShotHit.Subscribe<&game::SceneController::OnChestShotHit>(&level);
        log.stage = &stage;
        game::BulletBehaviour::OnHeadShotHit.Subscribe<&EventLog::OnHeadShotHit>(&log);
        game::BulletBehaviour::OnChestShotHit.Subscribe<&EventLog::OnChestShotHit>(&log);
        game::BulletBehaviour::OnBirdWasHit.Subscribe<&EventLog::OnBirdWasHit>(&log);
        game::BulletBehaviour::OnBulletHit.Subscribe<&EventLog::OnBulletHit>(&log);
        stage.state().StartPlay();
    }

    // A pooled bullet, at rest, in flight at a point.
    engine::GameObject& Bullet(engine::Vector3 at) {
        engine::GameObject& bullet = stage.Spawn("weapons/Bullet1", {}, stage.level().pooledBulletsParent.get());
        // Moved while switched off, so that the bullet becomes active at its point and is not
        // active anywhere else first.
        bullet.SetActive(false);
        bullet.transform().setPosition(at);
        bullet.SetActive(true);
        return bullet;
    }

    // A 2 x 2 trigger box centred at a point.
    engine::GameObject& Target(const std::string& tag, engine::Vector3 at) {
        engine::GameObject& target = stage.world().Spawn(tag);
        target.tag = tag;
        target.transform().setPosition(at);
        // The box gets its size and trigger flag before the object wakes. A target at (5, 0)
        // reaches from x = 4 to x = 6 and from y = -1 to y = 1.
        auto& box = stage.world().Add<engine::BoxCollider2D>(target);
        box.isTrigger = true;
        box.size = {2.0f, 2.0f};
        stage.world().Wake(target);
        return target;
    }

    // Texts showing now: a parked one waits switched off.
    static bool IsShowingText(const engine::GameObject& object) {
        // The prefab carries the same component as its clones, so templates are left out, as are
        // destroyed objects and those switched off through a parent.
        return !object.isTemplate() && !object.isDestroyed() && object.activeInHierarchy() &&
               object.GetComponent<game::HeadShotTextAnimation>();
    }
    int HeadShotTexts() {
        int count = 0;
        for (const auto& object : stage.engine().world().objects()) {
            if (IsShowingText(*object)) ++count;
        }
        return count;
    }
    // Gives the first showing text in the world's order, or null when there is none; with several
    // showing, that need not be the newest.
    engine::GameObject* HeadShotText() {
        for (const auto& object : stage.engine().world().objects()) {
            if (IsShowingText(*object)) return object.get();
        }
        return nullptr;
    }

    // The pool's object is also the parent of its texts. Parent, size and prefab are set before
    // the wake, so that the pool finds them when it starts.
    void MakeHeadShotTexts() {
        engine::GameObject& texts = stage.world().Spawn("HeadShotTexts");
        texts.transform().setPosition(kParking);
        auto& pool = stage.world().Add<game::HeadShotTextsPool>(texts);
        pool.pooledObjectsParent = &texts;
        pool.poolSize = kHeadShotTextsPooled;
        pool.prefabObject = &stage.engine().prefabs().Get("weapons/HeadShotText");
        stage.world().Wake(texts);
    }

    LevelStage stage;
    EventLog log;
};

struct LimitCase {
    const char* name;
    engine::Vector3 at;
    bool paused;
    bool parked;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class FlightLimitTest : public ::testing::TestWithParam<LimitCase> {};

// A bullet at rest does not move by itself, so one that keeps flying must still be exactly at its
// starting point after the tick, and any other position means that it was parked.
TEST_P(FlightLimitTest, ParksABulletBeyondTheLimitsOrWhenPausedSilently) {
    BulletStage s;
    engine::GameObject& bullet = s.Bullet(GetParam().at);
    s.stage.level().isGamePaused = GetParam().paused;
    // Throws away the clips played during the setup, so that the later call returns just those of
    // the tick under test.
    s.stage.sounds().TakeClips();

    s.stage.Ticks(1);

    EXPECT_EQ(!bullet.activeSelf(), GetParam().parked);
    EXPECT_EQ(bullet.transform().position(), GetParam().parked ? BulletStage::kParking : GetParam().at);
    EXPECT_EQ(s.log.entries, Log{});
    EXPECT_EQ(s.stage.sounds().TakeClips(), Log{});
}

// Both limits still count as inside: x = 35 and y = -6.5 keep flying, 35.01 and -6.51 are parked.
// The row at (-30, 30) shows that the same distances to the left and upwards do not park a bullet.
INSTANTIATE_TEST_SUITE_P(Rows, FlightLimitTest,
                         ::testing::Values(LimitCase{"AtTheRightLimitKeepsFlying", {35.0f, 0.0f, 0.0f}, false, false},
                                           LimitCase{"BeyondTheRightLimitIsParked", {35.01f, 0.0f, 0.0f}, false, true},
                                           LimitCase{"AtTheLowLimitKeepsFlying", {0.0f, -6.5f, 0.0f}, false, false},
                                           LimitCase{"BelowTheLowLimitIsParked", {0.0f, -6.51f, 0.0f}, false, true},
                                           LimitCase{"HighAndLeftKeepsFlying", {-30.0f, 30.0f, 0.0f}, false, false},
                                           LimitCase{"PausedIsParkedAnywhere", {0.0f, 0.0f, 0.0f}, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The bullet's centre lies left of a 2 x 2 box centred at (5, 0); the box's
// nearest point to it is (4, 0.3). Far from there lies the parking place,
// whose nearest point of the box would be (4, -1).
struct ContactCase {
    const char* tag;
    Log events;
    // The sounds of the strike in the order they are played.
    Log cues;
    int healthAfter;
    // False for a tag the bullet passes over: it then stays active and raises no event.
    bool stopsTheBullet;
    int headShotTexts;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.tag; }

class ContactGroupTest : public ::testing::TestWithParam<ContactCase> {};

// Comparing whole lists checks the order as well as the content, and an additional event or sound
// fails the test too.
TEST_P(ContactGroupTest, RaisesItsEventsAndSoundsInOrderAtTheStruckPoint) {
    BulletStage s;
    s.Target(GetParam().tag, {5.0f, 0.0f, 0.0f});
    engine::GameObject& bullet = s.Bullet({3.8f, 0.3f, 0.0f});
    s.stage.sounds().TakeClips();

    s.stage.Ticks(1);

    EXPECT_EQ(s.log.entries, GetParam().events);
    EXPECT_EQ(s.stage.sounds().TakeClips(), GetParam().cues);
    EXPECT_EQ(s.stage.level().eagleCurrentHealth, GetParam().healthAfter);
    EXPECT_EQ(!bullet.activeSelf(), GetParam().stopsTheBullet);
    if (GetParam().stopsTheBullet) {
        // The events are expected at (4, 0.3) although the bullet ends here, so the struck point
        // has to be worked out before the bullet is parked.
        EXPECT_EQ(bullet.transform().position(), BulletStage::kParking);
    }
    EXPECT_EQ(s.HeadShotTexts(), GetParam().headShotTexts);
}

// A head shot takes 2 from the boss's 40 and a chest shot 1. Both later events already show the
// lower health, so the damage has to be raised first.
const Log kHeadEvents = {"OnHeadShotHit", "OnBirdWasHit(4.00,0.30) health 38", "OnBulletHit(4.00,0.30) health 38"};
const Log kChestEvents = {"OnChestShotHit", "OnBirdWasHit(4.00,0.30) health 39", "OnBulletHit(4.00,0.30) health 39"};
const Log kChestCues = {"EnemyHitExplosion", "EnemyFeathersFlapping"};

// Each head has its own cry and brings up a text, while the three chests share their two sounds
// and bring up none. The pillar stops the bullet without touching the boss's health. The last
// three tags are ignored altogether.
INSTANTIATE_TEST_SUITE_P(
    Tags, ContactGroupTest,
    ::testing::Values(
        ContactCase{"DeadZonePillar", {"OnBulletHit(4.00,0.30) health 40"}, {"MetalHitExplosion"}, 40, true, 0},
        ContactCase{"EagleHead", kHeadEvents, {"EagleCry"}, 38, true, 1},
        ContactCase{"VultureHead", kHeadEvents, {"VultureCry"}, 38, true, 1},
        ContactCase{"OwlHead", kHeadEvents, {"OwlCry"}, 38, true, 1},
        ContactCase{"EagleChest", kChestEvents, kChestCues, 39, true, 0},
        ContactCase{"VultureChest", kChestEvents, kChestCues, 39, true, 0},
        ContactCase{"OwlChest", kChestEvents, kChestCues, 39, true, 0},
        ContactCase{"DeadZoneBulletBird", {}, {}, 40, false, 0}, ContactCase{"Player", {}, {}, 40, false, 0},
        ContactCase{"PurpleCoin", {}, {}, 40, false, 0}),
    [](const auto& row) { return std::string(row.param.tag); });

// Half a second is 30 ticks. After the first tick and 27 more the text must still show, and 6
// ticks later, at 33 in all, it must be gone; the gap leaves room for the exact tick on which it
// ends.
TEST(HeadShotTextTest, ShowsAboveTheStruckPointOnItsLayerAndGoesHalfASecondLater) {
    BulletStage s;
    s.Target("EagleHead", {5.0f, 0.0f, 0.0f});
    s.Bullet({3.8f, 0.3f, 0.0f});
    s.stage.Ticks(1);

    engine::GameObject* text = s.HeadShotText();
    ASSERT_NE(text, nullptr);
    const engine::Vector3 shownAt = text->transform().position();
    // 1.5 above the struck point (4, 0.3), drifting up a little since.
    EXPECT_FLOAT_EQ(shownAt.x, 4.0f);
    EXPECT_NEAR(shownAt.y, 1.8f, 0.05f);
    const auto* mesh = text->GetComponent<engine::TextMesh>();
    EXPECT_EQ(mesh->sortingLayerName, "Foreground");
    EXPECT_EQ(mesh->sortingOrder, 10);

    s.stage.Ticks(27);
    EXPECT_EQ(s.HeadShotTexts(), 1);
    s.stage.Ticks(6);
    EXPECT_EQ(s.HeadShotTexts(), 0);
}

// The second shot lands while the first text is still showing and must not reuse it. Two head
// shots of 2 each bring the health from 40 to 36.
TEST(HeadShotTextTest, RapidHeadShotsEachMakeTheirOwnText) {
    BulletStage s;
    s.Target("OwlHead", {5.0f, 0.0f, 0.0f});
    s.Bullet({3.8f, 0.3f, 0.0f});
    s.stage.Ticks(1);
    s.Bullet({3.8f, -0.3f, 0.0f});
    s.stage.Ticks(1);

    EXPECT_EQ(s.HeadShotTexts(), 2);
    EXPECT_EQ(s.stage.level().eagleCurrentHealth, 36);
}

// Three shots at the same point within three ticks would put their texts on top of each other, so
// the pool has to move them apart by at least one line.
TEST(HeadShotTextTest, RapidHeadShotsStackTheirTextsALineApartAndALaterOneSitsAtItsPoint) {
    BulletStage s;
    s.Target("EagleHead", {5.0f, 0.0f, 0.0f});
    // A new bullet is needed for each shot, since the one before was parked when it struck.
    for (int shot = 0; shot < 3; ++shot) {
        s.Bullet({3.8f, 0.3f, 0.0f});
        s.stage.Ticks(1);
    }
    std::vector<float> heights;
    float line = 0.0f;
    for (const auto& object : s.stage.engine().world().objects()) {
        if (!BulletStage::IsShowingText(*object)) continue;
        heights.push_back(object->transform().position().y);
        line = object->GetComponent<engine::TextMesh>()->LineHeight();
    }
    ASSERT_EQ(heights.size(), 3u);
    // The world's order of objects says nothing about height, so the heights are sorted before
    // neighbours are compared.
    std::sort(heights.begin(), heights.end());
    // The tolerance is wider than for a single text because this one has been drifting up for
    // longer.
    EXPECT_NEAR(heights[0], 1.8f, 0.1f);
    // The hundredth taken off the line height allows for rounding, not for texts that overlap.
    for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_GE(heights[i] - heights[i - 1], line * 0.99f) << i;

    // Once they are gone the next text shows at its own point again.
    s.stage.Ticks(40);
    ASSERT_EQ(s.HeadShotTexts(), 0);
    s.Bullet({3.8f, 0.3f, 0.0f});
    s.stage.Ticks(1);
    ASSERT_NE(s.HeadShotText(), nullptr);
    EXPECT_NEAR(s.HeadShotText()->transform().position().y, 1.8f, 0.05f);
}

}  // namespace
