/*
 * Runs the spawner pools and their hazards in a test level and measures when, where and how fast
 * hazards fly, when they leave and what a hit reports. Waking a pool fills it with inactive
 * hazards under one parent, and the tests find them through that parent, so hazards can be
 * adjusted only after the pool is woken. Time counts from the spawner's first frame: at 60 ticks a
 * second, a release at 3 s shows after 1 + 180 ticks.
 */
#include "game/weapons/LevelStage.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/hazards/BulletBird.h"
#include "game/hazards/BulletBirdPool.h"
#include "game/hazards/SpikePool.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using testing_support::LevelStage;
using Log = std::vector<std::string>;

namespace {

constexpr engine::Vector3 kSpawnerAt{20.0f, 2.0f, 0.0f};

// A level with one spawner; its hazards can be held still so that every
// release stays in view.
class HazardStage {
public:
    explicit HazardStage(int scene) : stage(scene) {}

    // The fields are set before Wake, because the pool makes its hazards from them then; callers
    // take Hazards(true)[0] right after this returns.
    void BulletBirds(int poolSize) {
        engine::GameObject& spawner = SpawnerObject();
        auto& pool = stage.world().Add<game::BulletBirdPool>(spawner);
        pool.BulletBirdParent = parent;
        pool.poolSize = poolSize;
        pool.bulletBirdPrefab = &Prefab("hazards/BulletBird");
        stage.world().Wake(spawner);
    }

    void SpikesAndSecondBirds(int poolSize) {
        engine::GameObject& spawner = SpawnerObject();
        auto& pool = stage.world().Add<game::SpikePool>(spawner);
        pool.spikeParent = parent;
        pool.poolSize = poolSize;
        pool.bulletBirdPrefab2 = &Prefab("hazards/BulletBird2");
        pool.spikeBallPrefab = &Prefab("hazards/SpikeBall");
        stage.world().Wake(spawner);
    }

    // Reaches inactive hazards too, so it has to run once the pool has made them and before the
    // first release. A hazard held still doesn't cross the left limit and so isn't freed for
    // reuse.
    void HoldStill() {
        for (game::BulletBird* bird : Hazards(true)) bird->birdSpeed = 0.0f;
    }

    // Finds spikes as well, since they carry the same component; Flying therefore tells the kinds
    // apart by object name.
    std::vector<game::BulletBird*> Hazards(bool includeInactive = false) {
        std::vector<game::BulletBird*> hazards;
        parent->GetComponentsInChildren(hazards, includeInactive);
        return hazards;
    }
    // Hazards of one kind (the template's name) in flight.
    int Flying(const std::string& kind = "BulletBird") {
        int count = 0;
        for (game::BulletBird* bird : Hazards()) count += bird->gameObject().name == kind ? 1 : 0;
        return count;
    }

    // Seconds after the spawner's first frame at which the number of hazards
    // of a kind in flight grew, over a span of seconds.
    std::vector<double> ReleaseTimes(const std::string& kind, double seconds) {
        stage.Ticks(1);
        const int64_t firstFrame = stage.engine().tickCount();
        std::vector<double> times;
        int before = Flying(kind);
        const int64_t span = static_cast<int64_t>(seconds / engine::Time::kTickSeconds);
        while (stage.engine().tickCount() < firstFrame + span) {
            stage.Ticks(1);
            const int now = Flying(kind);
            const int64_t ticks = stage.engine().tickCount() - firstFrame;
            // Growth is noted once per tick: two releases in one tick give one time, and a release
            // in the tick of a departure gives none. Holding the hazards still rules out such
            // departures.
            if (now > before) times.push_back(static_cast<double>(ticks) * engine::Time::kTickSeconds);
            before = now;
        }
        return times;
    }

    // The initializer of parent uses stage, and members are initialised in order of declaration,
    // so stage has to come first.
    LevelStage stage;
    engine::GameObject* parent = &stage.Empty("Hazards");

private:
    engine::GameObject& SpawnerObject() {
        engine::GameObject& spawner = stage.world().Spawn("Spawner");
        spawner.transform().setPosition(kSpawnerAt);
        return spawner;
    }
    engine::GameObject& Prefab(const std::string& name) { return stage.engine().prefabs().Get(name); }
};

struct TimingCase {
    int scene;
    const char* kind;
    std::vector<double> releases;
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.kind << " in scene " << c.scene; }

class SpawnerTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SpawnerTimingTest, ReleasesAfterTheLevelsDelayThenAtItsInterval) {
    const TimingCase& c = GetParam();
    HazardStage s(c.scene);
    const std::string kind = c.kind;
    if (kind == "BulletBird") {
        // Four hazards are enough for the longest list of three releases, although hazards held
        // still don't return to the pool.
        s.BulletBirds(4);
    } else {
        s.SpikesAndSecondBirds(4);
    }
    s.HoldStill();
    s.stage.state().StartPlay();

    // The extra 0.4 s takes in the last expected release and ends before another is due, as the
    // shortest interval is 1.5 s. An empty list is watched for 20 s.
    const std::vector<double> times = s.ReleaseTimes(kind, c.releases.empty() ? 20.0 : c.releases.back() + 0.4);

    ASSERT_EQ(times.size(), c.releases.size());
    // The tolerance is half a tick at 60 ticks a second, so a release one tick early or late
    // fails.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.releases[i], 1.0 / 120.0) << i;
}

// BulletBird starts at 3 s and then keeps an interval of 2, 1.75 or 1.5 s. The other kinds wait
// one full interval before the first release, as in 9 and 18 s.
INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnerTimingTest,
    ::testing::Values(TimingCase{1, "BulletBird", {3.0, 5.0, 7.0}}, TimingCase{2, "BulletBird", {3.0, 4.75, 6.5}},
                      TimingCase{3, "BulletBird", {3.0, 4.5, 6.0}}, TimingCase{1, "BulletBird2", {9.0, 18.0}},
                      TimingCase{2, "BulletBird2", {8.5, 17.0}}, TimingCase{3, "BulletBird2", {4.5, 9.0}},
                      TimingCase{1, "SpikeBall", {7.0, 14.0}}, TimingCase{2, "SpikeBall", {6.5, 13.0}},
                      TimingCase{3, "SpikeBall", {2.5, 5.0, 7.5}}, TimingCase{0, "SpikeBall", {}},
                      TimingCase{0, "BulletBird2", {}}),
    [](const auto& row) { return std::string(row.param.kind) + "InScene" + std::to_string(row.param.scene); });

TEST(BulletBirdPoolTest, DrawsItsRandomRateInEveryScene) {
    for (const int scene : {0, 1, 2, 3}) {
        HazardStage s(scene);
        s.BulletBirds(2);
        s.HoldStill();
        s.stage.state().StartPlay();

        // Replays the world's generator from the same seed. If the next draws agree, the pool has
        // taken exactly its one number, even in levels that don't use it; skipping it there would
        // shift the random numbers that follow.
        engine::Random replay(7);
        const float drawn = replay.Range(2.0f, 3.0f);
        EXPECT_FLOAT_EQ(s.stage.engine().world().random().Range(0.0f, 1.0f), replay.Range(0.0f, 1.0f)) << scene;
        // Outside the levels the drawn rate is the interval.
        if (scene != 0) continue;
        // The releases fall at 3 s and at 3 s + drawn. A third would come at least 2 s later,
        // outside the window.
        const std::vector<double> times = s.ReleaseTimes("BulletBird", 3.0 + drawn + 0.1);
        ASSERT_EQ(times.size(), 2u);
        EXPECT_NEAR(times[1] - times[0], drawn, engine::Time::kTickSeconds);
    }
}

// The bird is turned by 40 degrees and the spawner moved after its first frame, so a position
// remembered from the start or a rotation left on the bird would show.
TEST(BulletBirdPoolTest, ReleasesAtTheSpawnersPositionOfTheMomentUnrotated) {
    HazardStage s(1);
    s.BulletBirds(2);
    s.HoldStill();
    game::BulletBird* first = s.Hazards(true)[0];
    first->transform().setRotation(engine::Quaternion::Euler(0, 0, 40));
    s.stage.state().StartPlay();
    s.stage.Ticks(1);
    engine::GameObject& spawner = *s.stage.engine().world().Find("/Spawner");
    spawner.transform().setPosition({22.0f, -4.0f, 0.0f});

    s.stage.Ticks(180);

    ASSERT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().position(), (engine::Vector3{22.0f, -4.0f, 0.0f}));
    EXPECT_EQ(first->transform().rotation(), engine::Quaternion::identity());
}

TEST(BulletBirdPoolTest, APoolOfOneReleasesAgainOnlyOnceItsBirdHasLeft) {
    HazardStage s(1);
    s.BulletBirds(1);
    engine::GameObject& bird = s.Hazards(true)[0]->gameObject();
    s.stage.state().StartPlay();
    s.stage.Ticks(181);
    ASSERT_EQ(s.Flying(), 1);

    // At 9 units a second it leaves x = -35 about 6.1 s after its release at
    // 3 s; the releases due at 5, 7 and 9 s find no free bird.
    float lastX = bird.transform().position().x;
    bool releasedAgain = false;
    // Together with the 181 ticks before, this ends 10.9 s after the first frame: past the
    // departure at about 9.1 s (55 units at 9 a second) and before the release due at 11 s.
    for (int tick = 0; tick < 474; ++tick) {
        s.stage.Ticks(1);
        const float x = bird.transform().position().x;
        // Flight only lowers x, so a larger x on an active bird means it was placed again.
        releasedAgain = releasedAgain || (bird.activeSelf() && x > lastX);
        lastX = x;
    }
    EXPECT_FALSE(releasedAgain);
    EXPECT_EQ(s.Flying(), 0);

    // Six more ticks reach 660 after the first frame, which is 11 s. The bird is exactly at the
    // spawner, as it hasn't moved yet in the tick of its release.
    s.stage.Ticks(6);
    EXPECT_EQ(s.Flying(), 1);
    EXPECT_EQ(bird.transform().position(), kSpawnerAt);
}

struct SpeedCase {
    int scene;
    float speedInScene;
};

class SpeedBonusTest : public ::testing::TestWithParam<SpeedCase> {};

// birdSpeedInScene is preset to 1, and scene 0 leaves it there. The levels set it to birdSpeed
// plus 0, 2.5 or 5. Adding the bonus again on reuse would take scene 2 from 8.5 to 11, which the
// second pass would catch.
TEST_P(SpeedBonusTest, TheLevelRaisesTheSpeedOnceForEveryLaterReuse) {
    HazardStage s(GetParam().scene);
    s.BulletBirds(1);
    game::BulletBird& bird = *s.Hazards(true)[0];
    bird.birdSpeed = 6.0f;
    bird.birdSpeedInScene = 1.0f;
    s.stage.state().StartPlay();
    s.stage.Ticks(181);
    ASSERT_TRUE(bird.gameObject().activeSelf());

    const float tickStep = GetParam().speedInScene * engine::Time::kTickSeconds;
    for (int reuse = 0; reuse < 2; ++reuse) {
        const float x = bird.transform().position().x;
        s.stage.Ticks(1);
        EXPECT_FLOAT_EQ(bird.birdSpeedInScene, GetParam().speedInScene) << reuse;
        EXPECT_NEAR(x - bird.transform().position().x, tickStep, 1e-4f) << reuse;
        bird.gameObject().SetActive(false);
        // 200 ticks are 3.33 s: longer than the longest interval of 3 s, so the only bird is
        // released again, and too short for it to cover 55 units at 11 a second.
        s.stage.Ticks(200);
        ASSERT_TRUE(bird.gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SpeedBonusTest,
                         ::testing::Values(SpeedCase{1, 6.0f}, SpeedCase{2, 8.5f}, SpeedCase{3, 11.0f},
                                           SpeedCase{0, 1.0f}),
                         [](const auto& row) { return "Scene" + std::to_string(row.param.scene); });

// A bird held at a point while play runs, or stops.
struct RemovalCase {
    const char* name;
    float x;
    bool gameOver;
    bool bossKilled;
    bool removed;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class BulletBirdRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(BulletBirdRemovalTest, LeavesBelowTheLeftLimitOrWhenPlayStops) {
    const RemovalCase& c = GetParam();
    HazardStage s(1);
    s.BulletBirds(1);
    s.HoldStill();
    engine::GameObject& bird = s.Hazards(true)[0]->gameObject();
    // Placed and activated by hand, as the pool's first release is 3 s away. With speed 0 the bird
    // keeps the given x, which matters in the row at exactly -35.
    bird.transform().setPosition({c.x, 0.0f, 0.0f});
    bird.SetActive(true);
    // A new stage has play stopped, so the gameOver row simply leaves out StartPlay.
    if (!c.gameOver) s.stage.state().StartPlay();
    if (c.bossKilled) s.stage.state().KillBoss();

    s.stage.Ticks(1);

    EXPECT_EQ(!bird.activeSelf(), c.removed);
}

INSTANTIATE_TEST_SUITE_P(Rows, BulletBirdRemovalTest,
                         ::testing::Values(RemovalCase{"AtTheLeftLimitStays", -35.0f, false, false, false},
                                           RemovalCase{"BeyondTheLeftLimitLeaves", -35.01f, false, false, true},
                                           RemovalCase{"InViewStays", 0.0f, false, false, false},
                                           RemovalCase{"LeavesWhilePlayIsStopped", 0.0f, true, false, true},
                                           RemovalCase{"LeavesOnceTheBossIsKilled", 0.0f, false, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Notes each strike's point.
struct StrikeLog {
    Log entries;
    void OnPlayerHitBulletBird(engine::Vector2 p) {
        // The stream writes six significant digits by default, and the expected text relies on
        // that.
        std::ostringstream text;
        text << "OnPlayerHitBulletBird(" << p.x << "," << p.y << ")";
        entries.push_back(text.str());
    }
};

// Only the tag Player makes a strike. The hazard is 1.341641 from the origin, so the nearest point
// on the rim is (1.2 / 1.341641, 0.6 / 1.341641), which is (0.894427, 0.447214).
TEST(BulletBirdContactTest, ReportsThePlayersNearestPointThenSoundsAndStaysInFlight) {
    for (const std::string tag : {"Player", "Untagged", "ScoreZone"}) {
        HazardStage s(1);
        s.BulletBirds(1);
        s.HoldStill();
        StrikeLog log;
        game::BulletBird::OnPlayerHitBulletBird.Subscribe<&StrikeLog::OnPlayerHitBulletBird>(&log);
        engine::GameObject& hazard = s.Hazards(true)[0]->gameObject();
        hazard.transform().setPosition({1.2f, 0.6f, 0.0f});
        hazard.SetActive(true);
        // A player bird of radius 1 at the origin, overlapping the hazard.
        engine::GameObject& player = s.stage.world().Spawn("Player");
        player.tag = tag;
        auto& body = s.stage.world().Add<engine::Rigidbody2D>(player);
        // Without gravity the circle stays at the origin, on which the expected point depends.
        body.gravityScale = 0.0f;
        s.stage.world().Add<engine::CircleCollider2D>(player).radius = 1.0f;
        s.stage.world().Wake(player);
        // While play is stopped the hazard would be removed in its tick, so play has to run before
        // the contact.
        s.stage.state().StartPlay();
        s.stage.sounds().TakeClips();

        s.stage.Ticks(1);

        const bool struck = tag == "Player";
        // The circle's point nearest (1.2, 0.6) lies on its rim towards it.
        EXPECT_EQ(log.entries, struck ? Log{"OnPlayerHitBulletBird(0.894427,0.447214)"} : Log{}) << tag;
        EXPECT_EQ(s.stage.sounds().TakeClips(), struck ? (Log{"PlayerHitExplosion", "PlayerCryBulletBird"}) : Log{})
            << tag;
        // The hazard doesn't switch itself off on a hit. The player here is a bare body with a
        // tag, without the script of the real bird.
        EXPECT_TRUE(hazard.activeSelf()) << tag;
    }
}

}  // namespace
