/*
 * Brings the player's bird into contact with tagged objects and checks the ordered log of events
 * and sounds, the flags of the four hearts and what stays in play. Setup runs in a fixed order:
 * hearts, bird, TakeReports to empty the log, the met object, then ticks in which physics finds
 * the overlap. TakeReports clears what it returns, so a later call shows just what happened in
 * between. The later tests part objects and bring them together again to check that nothing counts
 * twice.
 */
#include "FlightScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

using flight_testing::FlightScene;
using Reports = std::vector<std::string>;
using Hearts = std::array<bool, 4>;

namespace {

// One row of the contact table. group3Shown switches the parent of the third heart, so a heart can
// have its own flag set and still not be on screen. The reports are compared in order.
struct ContactCase {
    const char* name;
    const char* tag;
    Hearts heartsBefore;
    bool group3Shown;
    Reports reports;
    Hearts heartsAfter;
    bool metStaysActive;
    bool birdFliesOn;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ContactCase; without it a failing row would be printed as raw bytes.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

constexpr Hearts kAll{true, true, true, true};
const Reports kNothing{};

class ContactTest : public ::testing::TestWithParam<ContactCase> {
protected:
    FlightScene scene;
};

TEST_P(ContactTest, TheTagDecidesWhatTheBirdReportsPlaysAndLoses) {
    const ContactCase& c = GetParam();
    scene.ShowHearts(c.heartsBefore);
    scene.heartGroup3().SetActive(c.group3Shown);
    scene.Bird();
    // Emptied after the bird is in place and before the object appears, so the comparison below
    // sees the contact alone.
    scene.TakeReports();
    engine::GameObject& met = scene.Thing(c.tag);
    scene.Ticks(1);

    EXPECT_EQ(scene.TakeReports(), c.reports);
    // Heart numbers start at 1 while the array starts at 0. activeSelf reads the heart's own flag,
    // so a heart under a hidden parent can still be true here.
    const Hearts after{scene.heart(1).activeSelf(), scene.heart(2).activeSelf(), scene.heart(3).activeSelf(),
                       scene.heart(4).activeSelf()};
    EXPECT_EQ(after, c.heartsAfter);
    EXPECT_EQ(met.activeSelf(), c.metStaysActive);
    EXPECT_EQ(scene.birdBody().simulated(), c.birdFliesOn);
}

// What a strike logs while another heart is left. On the last heart a column logs
// PlayerCryBulletBird instead of PlayerCryPillar and then OnPlayerDied, so those rows spell out
// their own list.
const Reports kPillarHurts{"event:OnPlayerStruck", "sound:PlayerCryPillar"};
const Reports kHazardHurts{"event:OnPlayerStruck", "sound:PlayerCryBulletBird", "sound:PlayerHitExplosion"};

// Hearts fill from 2 up to 4 and empty from 4 down, with the first going last: {1,1,0,1} becomes
// {1,1,1,1} with a Life and {1,1,0,0} with a strike. A heart under a hidden parent isn't held, so
// {1,0,1,0} with group 3 hidden dies on one strike while the flag of heart 3 stays set. Life stops
// at such a heart even if its flag is set already. Row names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactTest,
    ::testing::Values(
        ContactCase{"ScoreZoneScores", "ScoreZone", kAll, true, {"event:OnPlayerScored"}, kAll, true, true},
        ContactCase{"DiamondIsReportedAfterItsSound",
                    "Diamond",
                    kAll,
                    true,
                    {"sound:PickupCoin", "event:OnDiamondCollected"},
                    kAll,
                    true,
                    true},
        ContactCase{"CoinIsReportedAfterItsSound",
                    "PurpleCoin",
                    kAll,
                    true,
                    {"sound:PickupCoin", "event:OnCoinCollected"},
                    kAll,
                    true,
                    true},
        ContactCase{"LifeShowsTheSecondHeartFirst",
                    "Life",
                    {true, false, false, false},
                    true,
                    {"sound:PickupLife"},
                    {true, true, false, false},
                    true,
                    true},
        ContactCase{"LifeFillsAGap", "Life", {true, true, false, true}, true, {"sound:PickupLife"}, kAll, true, true},
        ContactCase{"LifeWithAllHeartsOnlySounds", "Life", kAll, true, {"sound:PickupLife"}, kAll, true, true},
        ContactCase{"LifeSetsTheFlagOfAHeartUnderAHiddenParent",
                    "Life",
                    {true, true, false, false},
                    false,
                    {"sound:PickupLife"},
                    {true, true, true, false},
                    true,
                    true},
        ContactCase{"LifeGoesToAShownFlagUnderAHiddenParentNotFurther",
                    "Life",
                    {true, true, true, false},
                    false,
                    {"sound:PickupLife"},
                    {true, true, true, false},
                    true,
                    true},
        ContactCase{"ColumnTakesTheFourthHeartFirst",
                    "DeadZonePillar",
                    kAll,
                    true,
                    kPillarHurts,
                    {true, true, true, false},
                    false,
                    true},
        ContactCase{"ColumnSkipsAMissingHeart",
                    "DeadZonePillar",
                    {true, true, false, true},
                    true,
                    kPillarHurts,
                    {true, true, false, false},
                    false,
                    true},
        ContactCase{"HazardTakesTheSecondHeartLast",
                    "DeadZoneBulletBird",
                    {true, true, false, false},
                    true,
                    kHazardHurts,
                    {true, false, false, false},
                    false,
                    true},
        ContactCase{"ColumnOnTheLastHeartKillsWithTheHazardCry",
                    "DeadZonePillar",
                    {true, false, false, false},
                    true,
                    {"event:OnPlayerStruck", "sound:PlayerCryBulletBird", "event:OnPlayerDied"},
                    {false, false, false, false},
                    false,
                    false},
        ContactCase{
            "HazardOnTheLastHeartKills",
            "DeadZoneBulletBird",
            {true, false, false, false},
            true,
            {"event:OnPlayerStruck", "sound:PlayerCryBulletBird", "sound:PlayerHitExplosion", "event:OnPlayerDied"},
            {false, false, false, false},
            false,
            false},
        ContactCase{"AHeartUnderAHiddenParentIsNotHeld",
                    "DeadZonePillar",
                    {true, false, true, false},
                    false,
                    {"event:OnPlayerStruck", "sound:PlayerCryBulletBird", "event:OnPlayerDied"},
                    {false, false, true, false},
                    false,
                    false},
        ContactCase{
            "AStrikeWithNoHeartKills",
            "DeadZoneBulletBird",
            {false, false, false, false},
            true,
            {"event:OnPlayerStruck", "sound:PlayerCryBulletBird", "sound:PlayerHitExplosion", "event:OnPlayerDied"},
            {false, false, false, false},
            false,
            false},
        ContactCase{"GroundKillsWhateverTheHearts",
                    "DeadZoneGround",
                    kAll,
                    true,
                    {"sound:PlayerCryBulletBird", "event:OnPlayerDied"},
                    kAll,
                    true,
                    false},
        ContactCase{"AnUnknownTagDoesNothing", "Cloud", kAll, true, kNothing, kAll, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

// The bird passes through the gap a knocked-out part leaves.
TEST(Contact, ARemovedColumnPartNoLongerStrikes) {
    FlightScene scene;
    // With four hearts the first strike leaves the bird alive, so the silence at the end comes
    // from the switched-off part and not from a dead bird.
    scene.ShowHearts(kAll);
    game::PlayerController& bird = scene.Bird();
    engine::GameObject& part = scene.Thing("DeadZonePillar");
    scene.Ticks(1);
    scene.TakeReports();
    bird.transform().setPosition({-12.0f, 5.0f, 0.0f});
    scene.Ticks(2);
    bird.transform().setPosition({-12.0f, 0.0f, 0.0f});
    scene.Ticks(2);
    EXPECT_EQ(scene.TakeReports(), kNothing);
    EXPECT_FALSE(part.activeSelf());
}

// The order in which physics hands over two contacts of one step is not assumed. Ground first logs
// a cry and the death; column first logs OnPlayerStruck, a cry and the death. Both end with a
// single OnPlayerDied, provided the second contact is ignored.
TEST(Contact, GroundAndColumnOnTheLastHeartInOneStepEndTheBirdOnce) {
    FlightScene scene;
    scene.ShowHearts({true, false, false, false});
    scene.Bird();
    scene.TakeReports();
    scene.Thing("DeadZoneGround");
    scene.Thing("DeadZonePillar");
    scene.Ticks(1);
    const Reports reports = scene.TakeReports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "event:OnPlayerDied"), 1);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "event:OnPlayerDied") << "nothing reaches the bird after its death";
    scene.Ticks(5);
    EXPECT_EQ(scene.TakeReports(), kNothing);
}

struct PickupCase {
    const char* tag;
    Reports reported;
};

void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.tag; }

class PickupOnceTest : public ::testing::TestWithParam<PickupCase> {
protected:
    // Takes the pickup off the bird for a few ticks and brings it back, so
    // its trigger area newly overlaps the bird.
    void Reoverlap(engine::GameObject& pickup) {
        // The ticks at each place let physics see the parting and then the new overlap; moving
        // there and back without them would leave the old overlap standing.
        pickup.transform().setPosition({0.0f, 0.0f, 0.0f});
        scene.Ticks(2);
        pickup.transform().setPosition({-12.0f, 0.0f, 0.0f});
        scene.Ticks(2);
    }

    FlightScene scene;
};

// The pickup stays active after the contact, so being switched off can't be what prevents a second
// report. For the coin, the first tick logs two entries, the next overlap none, and the overlap
// after a new activation the same two again.
TEST_P(PickupOnceTest, APickupIsReportedOncePerActivation) {
    scene.ShowHearts({true, false, false, false});
    scene.Bird();
    scene.TakeReports();
    engine::GameObject& pickup = scene.Thing(GetParam().tag);
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeReports(), GetParam().reported);

    Reoverlap(pickup);
    EXPECT_EQ(scene.TakeReports(), kNothing) << "still flying to the display";

    pickup.SetActive(false);
    // The off state lasts a tick, and no tick runs between switching on and moving away, so the
    // return to the bird is the one overlap that can log.
    scene.Ticks(1);
    pickup.SetActive(true);
    Reoverlap(pickup);
    EXPECT_EQ(scene.TakeReports(), GetParam().reported) << "placed again, it counts again";
}

INSTANTIATE_TEST_SUITE_P(Cases, PickupOnceTest,
                         ::testing::Values(PickupCase{"PurpleCoin", {"sound:PickupCoin", "event:OnCoinCollected"}},
                                           PickupCase{"Diamond", {"sound:PickupCoin", "event:OnDiamondCollected"}},
                                           PickupCase{"Life", {"sound:PickupLife"}}),
                         [](const auto& row) { return std::string(row.param.tag); });

// A coin logs a sound and an event, so twelve give 24 entries. They overlap the bird together, so
// a memory of just the latest pickup, or of a few, would let some count again on the way back.
TEST(PickupOnce, ADozenPickupsInFlightAreEachReportedOnce) {
    FlightScene scene;
    scene.Bird();
    scene.TakeReports();
    std::vector<engine::GameObject*> coins;
    for (int i = 0; i < 12; ++i) coins.push_back(&scene.Thing("PurpleCoin"));
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeReports().size(), 24u);
    for (engine::GameObject* coin : coins) coin->transform().setPosition({0.0f, 0.0f, 0.0f});
    scene.Ticks(2);
    for (engine::GameObject* coin : coins) coin->transform().setPosition({-12.0f, 0.0f, 0.0f});
    scene.Ticks(2);
    EXPECT_EQ(scene.TakeReports(), kNothing);
}

// What happens to a score zone between the bird's first pass and its meeting
// the zone again, and whether that second meeting scores.
struct GapCase {
    const char* name;
    void (*between)(FlightScene& scene, engine::GameObject& bird, engine::GameObject& gap);
    bool scoresAgain;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

void Hold(FlightScene& scene, engine::GameObject& object, float x) {
    object.transform().setPosition({x, 0.0f, 0.0f});
    scene.Ticks(2);
}

class GapOnceTest : public ::testing::TestWithParam<GapCase> {
protected:
    FlightScene scene;
};

// The zone scores at x = -12, then the bird waits at -8 while the row acts. The zone may move
// meanwhile, so its x is read afterwards: with the zone at 22 the bird goes to 26 and then 22,
// with the zone at -20 to -16 and then -20.
TEST_P(GapOnceTest, AScoreZoneCountsOncePerPlacing) {
    engine::GameObject& bird = scene.Bird().gameObject();
    scene.TakeReports();
    engine::GameObject& gap = scene.Thing("ScoreZone");
    scene.Ticks(1);
    ASSERT_EQ(scene.TakeReports(), Reports{"event:OnPlayerScored"});
    Hold(scene, bird, -8.0f);

    GetParam().between(scene, bird, gap);
    const float gapX = gap.transform().position().x;
    Hold(scene, bird, gapX + 4.0f);
    Hold(scene, bird, gapX);
    EXPECT_EQ(scene.TakeReports(), GetParam().scoresAgain ? Reports{"event:OnPlayerScored"} : kNothing);
}

// A move left, as from -12 to -20, keeps the zone counted; a move right to 22 or a switch off and
// on makes it count anew. PushedBackThroughIt enters the zone three times here and once more in
// the test body.
INSTANTIATE_TEST_SUITE_P(
    Cases, GapOnceTest,
    ::testing::Values(
        GapCase{"PushedBackThroughIt",
                [](FlightScene& scene, engine::GameObject& bird, engine::GameObject&) {
                    for (int pushes = 0; pushes < 3; ++pushes) {
                        Hold(scene, bird, -8.0f);
                        Hold(scene, bird, -12.0f);
                    }
                },
                false},
        GapCase{"ScrolledOnAndCaughtUp",
                [](FlightScene& scene, engine::GameObject&, engine::GameObject& gap) { Hold(scene, gap, -20.0f); },
                false},
        GapCase{"PlacedAgainOnTheRight",
                [](FlightScene& scene, engine::GameObject&, engine::GameObject& gap) { Hold(scene, gap, 22.0f); },
                true},
        GapCase{"SwitchedOffAndOn",
                [](FlightScene& scene, engine::GameObject&, engine::GameObject& gap) {
                    gap.SetActive(false);
                    scene.Ticks(1);
                    gap.SetActive(true);
                },
                true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
