/*
 * Plays many complete sessions without a display and prints Markdown tables of how the built-in
 * players fare against the targets. Measure leads: for each kind of player it has MeasureLevel
 * play every level over a range of seeds, then has PlayEconomy carry one session back and forth
 * between menu and level, buying levels as the saved totals allow. Both ways go through
 * RunOptions, which clears the preferences file, and PlayLevel, which counts the ticks of play.
 * The preference files lie in a scratch folder that Measure makes and removes.
 */
#include "app/Playtest.h"

#include "app/BuiltInPlayer.h"
#include "app/CommandLine.h"
#include "app/Session.h"

#include "engine/runtime/Engine.h"
#include "engine/services/PreferenceStore.h"
#include "game/level/SceneController.h"
#include "game/menu/MenuController.h"
#include "game/menu/PreferenceKeys.h"

#include <unistd.h>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace app {

namespace {

constexpr int kLevels = 3;
// The menu's first tick and the scene change before the level shows.
constexpr int64_t kStartupTicks = 600;
// A menu runs its first frames (reading the saved totals) before a purchase.
constexpr int kMenuSettleTicks = 2;
constexpr int kEconomySeed = 1;
// Targets of the economy run, in minutes of play.
constexpr double kLevelTwoTarget = 10.0;
// Counted from the purchase of level two, not from the start of the run.
constexpr double kLevelThreeTarget = 30.0;
constexpr double kBirdTarget = 20.0;

// Boss kills each player should reach in 20 runs of a level.
constexpr int kExpertLevelOneKills = 15;
constexpr int kExpertLaterKills = 10;
constexpr int kCasualLevelOneKills = 12;

// The runs of one level by one kind of player. A run that is neither a kill nor a death ran out of
// time, while ranDry is counted on its own and can overlap with either.
struct LevelTally {
    int kills = 0;
    int deaths = 0;
    int ranDry = 0;
    // Summed over the won runs only, for the mean time to kill.
    int64_t killTicks = 0;
    Playtest::Run idle;
};

// The preferences file is removed first, so that coins and unlocked levels from an earlier run
// cannot leak into this one; a file that does not exist is no error. With Pilot::None autoplay
// stays off and nobody touches the controls.
Options RunOptions(uint64_t seed, Playtest::Pilot pilot, std::filesystem::path prefs) {
    Options options;
    options.headless = true;
    options.seed = seed;
    options.seedGiven = true;
    options.autoplay = pilot != Playtest::Pilot::None;
    options.casual = pilot == Playtest::Pilot::Casual;
    options.prefs = std::move(prefs);
    std::filesystem::remove(*options.prefs);
    return options;
}

std::string Seconds(int64_t ticks) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(ticks) / engine::Time::kTicksPerSecond << " s";
    return text.str();
}

// Every kind of player gets the same seeds, counted from 1, so the rows of the two tables can be
// compared.
LevelTally MeasureLevel(int level, Playtest::Pilot pilot, const std::filesystem::path& scratch) {
    LevelTally tally;
    for (int seed = 1; seed <= Playtest::kSeeds; ++seed) {
        const Playtest::Run run =
            Playtest::Play(level, static_cast<uint64_t>(seed), pilot, Playtest::kPlayLimitTicks, scratch);
        if (run.outcome == RunWatch::Outcome::Won) {
            ++tally.kills;
            tally.killTicks += run.playTicks;
        }
        if (run.outcome == RunWatch::Outcome::Died) ++tally.deaths;
        if (run.ranDry) ++tally.ranDry;
    }
    // One run with nobody playing, to see how soon an untouched bird goes down. It stays out of
    // the counts above.
    tally.idle = Playtest::Play(level, 1, Playtest::Pilot::None, Playtest::kPlayLimitTicks, scratch);
    return tally;
}

// The casual player has a number for level one only; for later levels the cell holds words that
// the reader compares by hand.
std::string KillTarget(int level, Playtest::Pilot pilot) {
    if (pilot == Playtest::Pilot::Expert) return std::to_string(level == 1 ? kExpertLevelOneKills : kExpertLaterKills);
    return level == 1 ? std::to_string(kCasualLevelOneKills) : std::string("under level one's");
}

void PrintRow(std::ostream& out, int level, Playtest::Pilot pilot, const LevelTally& tally) {
    // A bird still alive at the end is marked "too long" as well, not only one that died after the
    // limit.
    const bool idleDies =
        tally.idle.outcome == RunWatch::Outcome::Died && tally.idle.playTicks <= Playtest::kIdleLimitTicks;
    // Time up is what remains: 14 kills and 4 deaths in 20 runs leave 2. Without a kill the mean
    // prints as "-", which also avoids a division by zero.
    out << "| " << level << " | " << tally.kills << " / " << Playtest::kSeeds << " | " << tally.deaths << " | "
        << (Playtest::kSeeds - tally.kills - tally.deaths) << " | "
        << (tally.kills ? Seconds(tally.killTicks / tally.kills) : std::string("-")) << " | " << tally.ranDry << " | "
        << KillTarget(level, pilot) << " | "
        << (tally.idle.outcome == RunWatch::Outcome::Died ? Seconds(tally.idle.playTicks) : std::string("alive"))
        << (idleDies ? " (ok)" : " (too long)") << " |\n";
}

// Ticks the session until the scene shows, at most the startup's length.
bool TickUntilScene(Session& session, int scene) {
    // The scene is checked before each tick, so one that already shows costs no tick at all. The
    // check after the loop catches a scene that the very last tick brought up.
    for (int64_t tick = 0; tick < kStartupTicks && !session.quitRequested(); ++tick) {
        if (session.engine().world().activeSceneIndex() == scene) return true;
        session.Tick();
    }
    return session.engine().world().activeSceneIndex() == scene;
}

// One run of the level now loading or showing, until a page shows its end or
// `limitTicks` of play have passed.
Playtest::Run PlayLevel(Session& session, int level, const Options& options, int64_t limitTicks) {
    // Null when nobody plays. The player and the watch are made anew on each call, as PlayEconomy
    // plays several levels in one session.
    const std::unique_ptr<BuiltInPlayer> player =
        options.autoplay ? BuiltInPlayer::Make(session.engine(), options) : nullptr;
    const RunWatch watch(session.engine());
    Playtest::Run run;
    // The magazine is filled as the countdown shows.
    bool countdownSeen = false;
    // Bounds all ticks, those of loading and the countdown included, while playTicks counts play
    // alone. A level that does not show therefore still ends the loop, with no ticks of play.
    for (int64_t tick = 0; tick < kStartupTicks + limitTicks && !session.quitRequested(); ++tick) {
        if (player) player->Act();
        session.Tick();
        if (session.engine().world().activeSceneIndex() != level) continue;
        run.outcome = watch.outcome();
        // Checked before the count goes up, so the tick that decides the run is not itself counted
        // as play.
        if (run.outcome != RunWatch::Outcome::Playing) break;
        if (watch.countdownShown()) {
            countdownSeen = true;
            continue;
        }
        const game::SceneController* scene = game::SceneController::instance.get();
        // Before the countdown an empty magazine means only that it has not been filled yet.
        // Afterwards a single tick without bullets is enough to mark the run.
        if (countdownSeen && scene && scene->loadedBullets <= 0) run.ranDry = true;
        if (++run.playTicks >= limitTicks) break;
    }
    return run;
}

std::string Minutes(int64_t ticks) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(ticks) / (60.0 * engine::Time::kTicksPerSecond)
         << " min";
    return text.str();
}

double MinutesOf(int64_t ticks) { return static_cast<double>(ticks) / (60.0 * engine::Time::kTicksPerSecond); }

// A goal that was not reached has no ticks: it prints "never" and counts as missed.
void PrintEconomyRow(std::ostream& out, const char* what, std::optional<int64_t> ticks, double target) {
    out << "| " << what << " | " << (ticks ? Minutes(*ticks) : std::string("never")) << " | " << target << " min | "
        << (ticks && MinutesOf(*ticks) <= target ? "ok" : "missed") << " |\n";
}

// The menu's purchase controls, pressed when the saved totals pay for them.
// True when the purchase went through.
bool BuyLevel(Session& session, int level) {
    // Exists only while there is a menu to press; without one nothing is bought.
    game::MenuController* menu = game::MenuController::menuInstance.get();
    if (!menu) return false;
    const engine::PreferenceStore& prefs = session.services().prefs();
    const bool two = level == 2;
    const int price = two ? menu->unlockPriceScene2 : menu->unlockPriceScene3;
    const std::string_view boss = two ? game::pref_key::kEagleKilled : game::pref_key::kVultureKilled;
    // Coins alone are not enough: level two also needs the eagle's kill saved, and level three the
    // vulture's.
    if (prefs.GetInt(game::pref_key::kTotalCoins) < price || prefs.GetInt(boss) != 1) return false;
    two ? menu->UnlockSceneTwo() : menu->UnlockSceneThree();
    // Read back from the preferences, so the result tells what the menu really saved and not just
    // that its control was pressed.
    return prefs.GetInt(two ? game::pref_key::kLevelTwoPadlock : game::pref_key::kLevelThreePadlock) == 1;
}

void PrintEconomy(std::ostream& out, const char* player, const Playtest::Economy& economy) {
    std::optional<int64_t> levelThreeAfterTwo;
    if (economy.levelTwoBought && economy.levelThreeBought) {
        // Both times count from the start of the run, so the difference is what level three took:
        // bought at minutes 8 and 31, it took 23 of its 30.
        levelThreeAfterTwo = economy.levelThreeBought.value() - economy.levelTwoBought.value();
    }
    out << "Economy run of the " << player << " (seed " << kEconomySeed << ", " << economy.runs
        << " runs), minutes of play:\n\n"
        << "| purchase | reached after | target | |\n| --- | --- | --- | --- |\n";
    PrintEconomyRow(out, "level two bought", economy.levelTwoBought, kLevelTwoTarget);
    PrintEconomyRow(out, "level three bought, after level two", levelThreeAfterTwo, kLevelThreeTarget);
    PrintEconomyRow(out, "purple bird's price in diamonds", economy.birdPriceReached, kBirdTarget);
    out << "\n";
}

}  // namespace

// Times in the result are ticks of play; ticks spent in the menu or on loading are left out. When
// a scene does not show or the menu is missing, the loop ends and what was reached so far is
// returned.
Playtest::Economy Playtest::PlayEconomy(uint64_t seed, Pilot pilot, const std::filesystem::path& scratch) {
    const Options options = RunOptions(seed, pilot, scratch / "prefs-economy.json");
    Session session(options);
    session.Start(std::nullopt);
    Economy economy;
    int64_t played = 0;
    int level = 1;
    while (played < kEconomyLimitTicks && !(economy.levelThreeBought && economy.birdPriceReached)) {
        if (!TickUntilScene(session, 0)) break;
        session.Tick();
        game::MenuController* menu = game::MenuController::menuInstance.get();
        if (!menu) break;
        menu->LoadScene(level);
        if (!TickUntilScene(session, level)) break;
        // Level one is played until level two is bought, and level two from then on. Level three
        // is only bought here, not played.
        played += PlayLevel(session, level, options, kPlayLimitTicks).playTicks;
        ++economy.runs;
        if (game::SceneController::instance) game::SceneController::instance->LoadScene(0);
        if (!TickUntilScene(session, 0)) break;
        for (int tick = 0; tick < kMenuSettleTicks; ++tick) session.Tick();
        // Fetched again because a level was loaded in between, so the pointer taken before it may
        // belong to a menu that is gone.
        menu = game::MenuController::menuInstance.get();
        if (!menu) break;
        // Only the moment the diamonds suffice is noted; the bird is not bought.
        if (!economy.birdPriceReached &&
            session.services().prefs().GetInt(game::pref_key::kTotalDiamonds) >= menu->unlockPriceBird) {
            economy.birdPriceReached = played;
        }
        // At most one purchase is made per pass, so level three can follow level two after another
        // run at the earliest.
        if (!economy.levelTwoBought && BuyLevel(session, 2)) {
            economy.levelTwoBought = played;
            level = 2;
        } else if (economy.levelTwoBought && !economy.levelThreeBought && BuyLevel(session, 3)) {
            economy.levelThreeBought = played;
        }
    }
    return economy;
}

Playtest::Run Playtest::Play(int level, uint64_t seed, Pilot pilot, int64_t limitTicks,
                             const std::filesystem::path& scratch) {
    // The name holds level and seed but not the pilot, so runs by different pilots share a file.
    // That works because they run one after another and RunOptions removes the file before each.
    Options options =
        RunOptions(seed, pilot, scratch / ("prefs-" + std::to_string(level) + "-" + std::to_string(seed) + ".json"));
    options.scene = level;
    Session session(options);
    session.Start(level);
    return PlayLevel(session, level, options, limitTicks);
}

void Playtest::Measure(std::ostream& out) {
    // The process id keeps two measurements running at once out of each other's files.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("skyquill-playtest-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    for (const auto& [pilot, name] :
         {std::pair{Pilot::Expert, "Expert (--autoplay)"}, std::pair{Pilot::Casual, "Casual (--autoplay=casual)"}}) {
        out << name << ":\n\n"
            << "| level | boss killed | died | time up | mean time to kill | magazine ran dry | target kills | no "
               "input: down after |\n"
               "| --- | --- | --- | --- | --- | --- | --- | --- |\n";
        for (int level = 1; level <= kLevels; ++level) PrintRow(out, level, pilot, MeasureLevel(level, pilot, scratch));
        out << "\n";
    }
    for (const auto& [pilot, name] : {std::pair{Pilot::Expert, "expert"}, std::pair{Pilot::Casual, "casual player"}}) {
        PrintEconomy(out, name, PlayEconomy(kEconomySeed, pilot, scratch));
    }
    // By now every session is gone, as Play and PlayEconomy each keep theirs as a local.
    std::filesystem::remove_all(scratch);
}

}  // namespace app
