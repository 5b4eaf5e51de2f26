#include "app/Playtest.h"

#include "app/AutoPlayer.h"
#include "app/Session.h"

#include "engine/runtime/Engine.h"

#include <unistd.h>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace app {

namespace {

constexpr int kLevels = 3;
// The menu's first tick and the scene change before the level shows.
constexpr int64_t kStartupTicks = 600;

struct LevelTally {
    int kills = 0;
    int deaths = 0;
    int64_t killTicks = 0;
    Playtest::Run idle;
};

std::string Seconds(int64_t ticks) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(ticks) / engine::Time::kTicksPerSecond << " s";
    return text.str();
}

LevelTally MeasureLevel(int level, const std::filesystem::path& scratch) {
    LevelTally tally;
    for (int seed = 1; seed <= Playtest::kSeeds; ++seed) {
        const Playtest::Run run =
            Playtest::Play(level, static_cast<uint64_t>(seed), true, Playtest::kPlayLimitTicks, scratch);
        if (run.outcome == RunWatch::Outcome::Won) {
            ++tally.kills;
            tally.killTicks += run.playTicks;
        }
        if (run.outcome == RunWatch::Outcome::Died) ++tally.deaths;
    }
    tally.idle = Playtest::Play(level, 1, false, Playtest::kPlayLimitTicks, scratch);
    return tally;
}

void PrintRow(std::ostream& out, int level, const LevelTally& tally) {
    const int target = level == 1 ? 15 : 10;
    const bool idleDies =
        tally.idle.outcome == RunWatch::Outcome::Died && tally.idle.playTicks <= Playtest::kIdleLimitTicks;
    out << "| " << level << " | " << tally.kills << " / " << Playtest::kSeeds << " | " << tally.deaths << " | "
        << (Playtest::kSeeds - tally.kills - tally.deaths) << " | "
        << (tally.kills ? Seconds(tally.killTicks / tally.kills) : std::string("-")) << " | " << target << " | "
        << (tally.idle.outcome == RunWatch::Outcome::Died ? Seconds(tally.idle.playTicks) : std::string("alive"))
        << (idleDies ? " (ok)" : " (too long)") << " |\n";
}

}  // namespace

Playtest::Run Playtest::Play(int level, uint64_t seed, bool autoplay, int64_t limitTicks,
                             const std::filesystem::path& scratch) {
    Options options;
    options.headless = true;
    options.seed = seed;
    options.seedGiven = true;
    options.scene = level;
    options.prefs = scratch / ("prefs-" + std::to_string(level) + "-" + std::to_string(seed) + ".json");
    std::filesystem::remove(*options.prefs);
    Session session(options);
    session.Start(level);
    AutoPlayer player(session.engine());
    const RunWatch watch(session.engine());
    Run run;
    for (int64_t tick = 0; tick < kStartupTicks + limitTicks && !session.quitRequested(); ++tick) {
        if (autoplay) player.Act();
        session.Tick();
        if (session.engine().activeSceneIndex() != level) continue;
        run.outcome = watch.outcome();
        if (run.outcome != RunWatch::Outcome::Playing) break;
        if (!watch.countdownShown() && ++run.playTicks >= limitTicks) break;
    }
    return run;
}

void Playtest::Measure(std::ostream& out) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("skyquill-playtest-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    out << "| level | boss killed | died | time up | mean time to kill | target kills | no input: down after |\n"
           "| --- | --- | --- | --- | --- | --- | --- |\n";
    for (int level = 1; level <= kLevels; ++level) PrintRow(out, level, MeasureLevel(level, scratch));
    std::filesystem::remove_all(scratch);
}

}  // namespace app
