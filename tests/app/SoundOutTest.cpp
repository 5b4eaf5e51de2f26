#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "platform/common/WavRecorder.h"
#include "support/NoPictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kWavHeaderBytes = 44;
// -1 dBFS in 16-bit sample units.
const int kMinusOneDbfs = static_cast<int>(32768.0 * std::pow(10.0, -1.0 / 20.0));

std::vector<int16_t> ReadSamples(const fs::path& file) {
    if (!fs::is_regular_file(file)) return {};
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() <= kWavHeaderBytes) return {};
    std::vector<int16_t> samples((bytes.size() - kWavHeaderBytes) / 2);
    std::memcpy(samples.data(), bytes.data() + kWavHeaderBytes, samples.size() * 2);
    return samples;
}

int LargestStep(const std::vector<int16_t>& samples) {
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (const int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Level one's countdown is over at tick 184; the bird is still up at 250.
// The first move is long enough to flap, and every later one flaps again.
std::string SwipeScript(int moves) {
    std::ostringstream script;
    script << "tick 184\ntouch 1 down 300 400\n";
    int y = 400;
    for (int move = 1; move <= moves; ++move) {
        y += move == 1 ? 60 : 3;
        script << "tick " << 184 + move << "\ntouch 1 move 300 " << y << "\n";
    }
    script << "tick " << 185 + moves << "\ntouch 1 up 300 " << y << "\ntick 250\n";
    return script.str();
}

class SoundOutTest : public ::testing::Test {
protected:
    struct Run {
        int code;
        std::vector<int16_t> samples;
        std::string trace;
    };

    Run Record(const std::string& name, Options options) {
        options.headless = true;
        options.scene = 1;
        options.seed = 1;
        options.prefs = dir_ / (name + ".prefs.json");
        options.trace = (dir_ / (name + ".trace")).string();
        if (!options.soundOut) options.soundOut = dir_ / (name + ".wav");
        platform::WavRecorder recorder;
        engine::testing::NoPictures pictures;
        const int code = RunHeadless(options, pictures, out_, err_, &recorder);
        std::ifstream trace(*options.trace);
        return {code, ReadSamples(*options.soundOut),
                std::string(std::istreambuf_iterator<char>(trace), std::istreambuf_iterator<char>())};
    }

    Run RecordScript(const std::string& name, const std::string& text) {
        const fs::path script = dir_ / (name + ".script");
        std::ofstream(script) << text;
        Options options;
        options.script = script;
        return Record(name, options);
    }

    engine::testing::TempDir dir_;
    std::ostringstream out_, err_;
};

// A one-second swipe restarts the flap's whoosh on every tick; heard, it
// must step no more than a single flap does over the music (each restart
// used to cut the sounding whoosh off with a click).
TEST_F(SoundOutTest, ASwipeRestartingTheFlapEveryTickStepsNoMoreThanOneFlap) {
    const Run swipe = RecordScript("swipe", SwipeScript(60));
    const Run flap = RecordScript("flap", SwipeScript(1));
    const Run music = RecordScript("music", "tick 250\n");
    for (const Run* run : {&swipe, &flap, &music}) {
        ASSERT_EQ(run->code, kExitOk) << err_.str();
        ASSERT_EQ(run->samples.size(), 250u * 735u) << "a tick's samples after each of the 250 ticks";
    }
    ASSERT_GE(Count(swipe.trace, "\"PlayerTap\""), 50u) << "the swipe restarts the flap on every tick it moves";
    ASSERT_EQ(Count(flap.trace, "\"PlayerTap\""), 1u);
    EXPECT_LE(LargestStep(swipe.samples), LargestStep(flap.samples) + LargestStep(music.samples));
}

// Gunfire over the music, hits and cries: the whole of a level-one run
// stays below -1 dBFS.
TEST_F(SoundOutTest, ALevelOneRunWithGunfirePeaksBelowMinusOneDbfs) {
    Options options;
    options.autoplay = true;
    options.ticks = 3600;  // the eagle flies in about 30 s into the level
    const Run run = Record("level-one", options);
    ASSERT_EQ(run.code, kExitOk) << err_.str();
    ASSERT_GE(Count(run.trace, "\"GunFiring"), 10u) << "the built-in player fires";
    EXPECT_LT(Peak(run.samples), kMinusOneDbfs);
    EXPECT_GT(Peak(run.samples), kMinusOneDbfs / 2) << "a run that is heard";
}

// A sound file that cannot be made stops the run before it plays (exit 2);
// one that fills the disk is reported as the run ends (exit 3), as the trace
// and the screenshot are.
TEST_F(SoundOutTest, ASoundFileThatCannotBeWrittenIsReportedWithItsExitCode) {
    Options missing;
    missing.ticks = 5;
    missing.soundOut = dir_ / "no-folder" / "run.wav";
    EXPECT_EQ(Record("missing", missing).code, kExitBadInput);
    EXPECT_NE(err_.str().find("cannot write the sound " + missing.soundOut->string()), std::string::npos) << err_.str();
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    Options full;
    full.ticks = 120;
    full.soundOut = "/dev/full";
    EXPECT_EQ(Record("full", full).code, kExitNotSaved);
    EXPECT_NE(err_.str().find("the sound was not written whole /dev/full: No space left on device"), std::string::npos)
        << err_.str();
}

}  // namespace
}  // namespace app
