/*
 * Records headless runs to replay files, plays them back and checks that the second run matches
 * the first or is refused with a reason. Options go into RunHeadless, and the exit code, both
 * output streams and the trace files in the test's folder come back for comparison. Record must
 * come before Replay, which takes its level and input from the file the first one wrote. Further
 * tests damage a recording or its assets in between, measure its length as link text, and keep the
 * player's own preferences out of a replay.
 */
#include "app/HeadlessRun.h"
#include "app/ReplayFile.h"
#include "app/Session.h"

#include "support/NoPictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the damage helpers below rely on. A file
// that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The line a run prints as it ends, after its "recorded: " or "replay: ".
std::string OutcomeOf(const std::string& out, const std::string& prefix) {
    // The last match counts, as the outcome is printed at the end of a run. Without one the whole
    // output is returned, so a failed comparison shows it.
    const std::size_t at = out.rfind(prefix);
    if (at == std::string::npos) return "no outcome in: " + out;
    // For "replay: score 5" and a newline at 15, the prefix takes 8 characters and 15 - 0 - 8 = 7
    // are kept: "score 5". If no newline follows, substr stops at the end of the text.
    return out.substr(at + prefix.size(), out.find('\n', at) - at - prefix.size());
}

class ReplayRunTest : public ::testing::Test {
protected:
    struct Ran {
        int code;
        std::string out;
        std::string err;
    };

    // The options are a copy, so setting headless here does not change the caller's.
    Ran Run(Options options) {
        options.headless = true;
        std::ostringstream out, err;
        const int code = RunHeadless(options, pictures_, out, err);
        return {code, out.str(), err.str()};
    }

    // The built-in player on a level, recorded, from a preference file of its own.
    Ran Record(int level, uint64_t seed, const fs::path& replay, std::optional<fs::path> assets = std::nullopt,
               bool casual = false) {
        Options options;
        options.scene = level;
        options.seed = seed;
        options.seedGiven = true;
        options.autoplay = true;
        options.casual = casual;
        // Recordings of one test share this file, so a test can write it beforehand to choose the
        // bird and magazine. The trace name is shared too: compare a pair of traces before
        // recording again.
        options.prefs = dir_ / "recording-prefs.json";
        options.record = replay;
        options.trace = (dir_ / "recorded.jsonl").string();
        options.assets = assets;
        return Run(options);
    }

    // Sets no level, seed, player or preference file, since the replay has to supply what the run
    // needs.
    Ran Replay(const fs::path& replay, std::optional<fs::path> assets = std::nullopt) {
        Options options;
        options.replay = replay;
        options.trace = (dir_ / "replayed.jsonl").string();
        options.assets = assets;
        return Run(options);
    }

    engine::testing::TempDir dir_;
    engine::testing::NoPictures pictures_;
};

// Each level, won or lost: the replay ends as the run did, tick for tick.
TEST_F(ReplayRunTest, AReplayPlaysTheRecordedRunToTheSameOutcomeAndTrace) {
    for (const int level : {1, 2, 3}) {
        const fs::path file = dir_ / ("level" + std::to_string(level) + ".replay");
        const Ran recorded = Record(level, 2, file);
        ASSERT_EQ(recorded.code, kExitOk) << recorded.err;
        EXPECT_NE(recorded.err.find("replay written to " + file.string()), std::string::npos) << recorded.err;
        const Ran replayed = Replay(file);
        ASSERT_EQ(replayed.code, kExitOk) << replayed.err;
        EXPECT_EQ(OutcomeOf(replayed.out, "replay: "), OutcomeOf(recorded.out, "recorded: ")) << "level " << level;
        EXPECT_NE(OutcomeOf(recorded.out, "recorded: ").find("score "), std::string::npos) << recorded.out;
        // The traces are compared as whole texts, so a replay that drifts on the way and still
        // reaches the same score fails.
        EXPECT_EQ(ReadAll(dir_ / "replayed.jsonl"), ReadAll(dir_ / "recorded.jsonl")) << "level " << level;
    }
}

// The recorded bird and magazine fly again, and the player's own progress
// (the file a run without --prefs keeps) is never read, locked or written.
TEST_F(ReplayRunTest, AReplayFliesTheRecordedBirdAwayFromThePlayersProgress) {
    // Has to be written before the recording starts: bird 1 and 100 bullets here become bird 1 and
    // magazine 100 in the replay.
    std::ofstream(dir_ / "recording-prefs.json")
        << R"({"ActiveBirdNumber": 1, "PadlockState": 1, "TotalBulletsPerRound": 100})";
    const Ran recorded = Record(1, 4, dir_ / "purple.replay");
    ASSERT_EQ(recorded.code, kExitOk) << recorded.err;
    const ReplayFile replay = ReplayFile::Load(dir_ / "purple.replay").value();
    EXPECT_EQ(replay.bird, 1);
    EXPECT_EQ(replay.magazine, 100);

    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may no longer be good after setenv.
    const std::optional<std::string> savedDataHome = dataHome ? std::optional<std::string>(dataHome) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (dir_ / "home").c_str(), 1);
    const fs::path players = dir_ / "home" / "skyquill" / "prefs.json";
    fs::create_directories(players.parent_path());
    // Bird 0 and 50 bullets differ from the recorded 1 and 100, so a replay that took them from
    // here would not fly the same run.
    const std::string progress = R"({"ActiveBirdNumber": 0, "TotalBulletsPerRound": 50, "TotalCoins": 4000})";
    std::ofstream(players) << progress;
    const Ran replayed = Replay(dir_ / "purple.replay");
    // Restored before the checks below, as a failing ASSERT leaves the test at once and later
    // tests in this process would see the changed folder.
    if (savedDataHome) ::setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
    if (!savedDataHome) ::unsetenv("XDG_DATA_HOME");

    ASSERT_EQ(replayed.code, kExitOk) << replayed.err;
    EXPECT_EQ(OutcomeOf(replayed.out, "replay: "), OutcomeOf(recorded.out, "recorded: "));
    EXPECT_EQ(ReadAll(players), progress);
    // The one entry allowed is prefs.json itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(players.parent_path()), fs::directory_iterator()), 1)
        << "no lock, no temporary file beside the player's";
}

// A run is shared as a link of ?replay=<text>; links much over 2,000
// characters are cut by some browsers and chat programs. The casual
// player's two hands at once, its many swipes and scattered taps are the
// harder case.
TEST_F(ReplayRunTest, TheBuiltInPlayersLevelOneRunsFitALink) {
    constexpr std::size_t kLongestLink = 2000;
    const struct {
        const char* player;
        bool casual;
    } players[] = {{"expert", false}, {"casual", true}};
    for (const auto& player : players) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            const fs::path file = dir_ / (std::string(player.player) + std::to_string(seed) + ".replay");
            ASSERT_EQ(Record(1, seed, file, std::nullopt, player.casual).code, kExitOk) << player.player;
            const ReplayFile replay = ReplayFile::Load(file).value();
            // A truncated recording could fit the limit merely because it lacks the end of the
            // run.
            EXPECT_FALSE(replay.truncated) << player.player << " seed " << seed;
            EXPECT_LE(replay.EncodeText().size(), kLongestLink) << player.player << " seed " << seed;
        }
    }
}

// An hour of play is not lost to a folder that is not there at its end.
TEST_F(ReplayRunTest, ARecordingThatCouldNotBeWrittenIsRefusedBeforeTheFirstTick) {
    const fs::path file = dir_ / "no-folder" / "run.replay";
    const Ran recorded = Record(1, 1, file);
    EXPECT_EQ(recorded.code, kExitBadInput);
    EXPECT_NE(recorded.err.find("cannot write the replay " + file.string()), std::string::npos) << recorded.err;
    EXPECT_EQ(recorded.out, "");
    // Holds both when the trace has no first tick and when there is no trace file, which ReadAll
    // gives as empty.
    EXPECT_EQ(ReadAll(dir_ / "recorded.jsonl").find("\"t\":1,"), std::string::npos) << "no tick ran";
}

// Each spoil function gets both paths and leaves unnamed the one it does not touch. The message is
// the text expected right after the replay's path.
struct Spoiled {
    const char* name;
    void (*spoil)(const fs::path& replay, const fs::path& assets);
    std::string message;
};

// A newline after the JSON leaves its meaning alone, so the refusal shows that a change in the
// file's bytes is enough.
void ChangeAPrefab(const fs::path&, const fs::path& assets) {
    std::ofstream(assets / "prefabs" / "level" / "Heart.json", std::ios::app) << "\n";
}

// The checksum sits at the very end, so the tenth byte from there lies before it. Exclusive or
// changes the byte whatever it held: 0x41 becomes 0x51.
void FlipAByte(const fs::path& replay, const fs::path&) {
    std::string bytes = ReadAll(replay);
    bytes[bytes.size() - 10] = static_cast<char>(bytes[bytes.size() - 10] ^ 0x10);
    std::ofstream(replay, std::ios::binary | std::ios::trunc) << bytes;
}

void CutShort(const fs::path& replay, const fs::path&) { fs::resize_file(replay, fs::file_size(replay) / 2); }

// The format number is the fourth byte, after the three letters that open the file. Counting from
// kFormatVersion keeps this one ahead when the format moves on.
void MakeNewer(const fs::path& replay, const fs::path&) {
    std::string bytes = ReadAll(replay);
    bytes[3] = static_cast<char>(ReplayFile::kFormatVersion + 1);
    std::ofstream(replay, std::ios::binary | std::ios::trunc) << bytes;
}

// A replay that would not play the recorded run is refused before the
// first tick, with exit 2 and the reason, never played wrong.
TEST_F(ReplayRunTest, AReplayThatCannotPlayTheSameRunIsRefused) {
    const Spoiled cases[] = {
        {"other assets", ChangeAPrefab, "the replay was recorded with other assets"},
        {"a changed byte", FlipAByte, "the replay is damaged (its checksum does not match)"},
        {"cut short", CutShort, "the replay is cut short"},
        {"a newer format", MakeNewer, "the replay was made by a newer version of the game"},
    };
    for (const Spoiled& row : cases) {
        const fs::path assets = dir_ / row.name / "assets";
        fs::create_directories(assets);
        // Each case gets its own copy of the assets, so a changed prefab touches neither the
        // game's folder nor another case.
        fs::copy(Session::DefaultAssetsDir(), assets, fs::copy_options::recursive);
        const fs::path file = dir_ / row.name / "run.replay";
        Options options;
        options.scene = 1;
        options.ticks = 300;
        options.autoplay = true;
        options.prefs = dir_ / row.name / "prefs.json";
        options.record = file;
        options.assets = assets;
        ASSERT_EQ(Run(options).code, kExitOk) << row.name;
        row.spoil(file, assets);
        // Replayed with the assets it was recorded with, so where only the file was spoiled the
        // assets cannot be the reason for the refusal.
        const Ran replayed = Replay(file, assets);
        EXPECT_EQ(replayed.code, kExitBadInput) << row.name;
        // Only the start of the reason is needed: the one for a newer format goes on with the
        // format numbers.
        EXPECT_NE(replayed.err.find(file.string() + ": " + row.message), std::string::npos) << replayed.err;
        EXPECT_EQ(replayed.out, "") << row.name << ": nothing played";
    }
}

}  // namespace
}  // namespace app
