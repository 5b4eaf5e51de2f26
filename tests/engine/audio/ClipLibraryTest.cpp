/*
 * Loads recipe files into a ClipLibrary and checks what the library then holds and what a failed
 * load reports. Tests of the first fixture write recipe text to a temporary directory, load it,
 * and then look clips up by name or take the error text from LoadFailure. The second fixture loads
 * the game's own recipe file once for its whole suite, and its tests share that library without
 * changing it. They measure the rendered samples as fractions of full scale.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/data/LoadError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class ClipLibraryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name go into the path, so tests running at the same time
        // in separate processes don't overwrite each other's files.
        dir_ =
            fs::temp_directory_path() / ("skyquill_clips_" + std::to_string(::getpid()) + "_" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The file name is fixed, so a second call in one test replaces the first text under the same
    // path. The temporary stream closes at the end of its statement, which puts the text on disk
    // before the path is returned.
    fs::path Write(const std::string& text) {
        const fs::path file = dir_ / "sounds.json";
        std::ofstream(file) << text;
        return file;
    }

    // The message of the LoadError that loading `file` throws.
    std::string LoadFailure(const fs::path& file) {
        try {
            library_.LoadRecipes(file);
        } catch (const LoadError& e) {
            return e.what();
        }
        // ADD_FAILURE records the failure and carries on, where FAIL would not compile in a
        // function that returns a value. The empty string returned next also fails the caller's
        // searches.
        ADD_FAILURE() << "loaded " << file;
        return {};
    }

    fs::path dir_;
    ClipLibrary library_;
};

// The two lengths differ, so a test can tell from a clip's length which recipe it was rendered
// from.
constexpr const char* kTwoBeeps = R"({
    "Low": {"layers": [{"wave": "sine", "duration": 0.1, "freq": 220}]},
    "High": {"layers": [{"wave": "sine", "duration": 0.2, "freq": 880}]}
})";

TEST_F(ClipLibraryFile, FindsEveryRecipeByName) {
    library_.LoadRecipes(Write(kTwoBeeps));
    const AudioClip* high = library_.Find("High");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->name, "High");
    EXPECT_NEAR(high->length(), 0.2, 1e-4);
    ASSERT_NE(library_.Find("Low"), nullptr);
    EXPECT_NEAR(library_.Find("Low")->length(), 0.1, 1e-4);
    EXPECT_EQ(library_.clips().size(), 2u);
}

TEST_F(ClipLibraryFile, UnknownNameFindsNothing) {
    library_.LoadRecipes(Write(kTwoBeeps));
    // Differs from a loaded name in case alone, so the lookup has to be case-sensitive.
    EXPECT_EQ(library_.Find("high"), nullptr);
    EXPECT_EQ(library_.Find(""), nullptr);
}

TEST_F(ClipLibraryFile, BadRecipeNamesTheFileAndThePath) {
    const fs::path file = Write(R"({
        "Good": {"layers": [{"wave": "sine", "duration": 0.1, "freq": 220}]},
        "Beep": {"layers": [{"wave": "sine", "duration": 0.1, "freq": 220}, {"wave": "buzz", "duration": 0.1}]}
    })");
    const std::string message = LoadFailure(file);
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    // Layers count from 0, so the bad wave in Beep's second layer is at index 1.
    EXPECT_NE(message.find("/Beep/layers/1/wave"), std::string::npos) << message;
}

// A huge chord of tiny notes, repeated: small as text, but tens of
// gigabytes of tones were it built.
TEST_F(ClipLibraryFile, ARecipeBeyondItsBoundsFailsTheLoadBeforeItsTonesAreMade) {
    // Makes 200,001 pitches in one note, which the repeat of 100 would turn into 20,000,100 tones.
    // The expected path ends at the note itself, so the chord has to be refused there and not
    // after the repeats are laid out.
    std::string chord = "C4";
    for (int i = 0; i < 200000; ++i) chord += "+C4";
    const fs::path file = Write(R"({"Music": {"tempo": 400, "voices": [{"wave": "sine", "repeat": 100, "notes": [")" +
                                chord + R"(:0.000001"]}]}})");
    const std::string message = LoadFailure(file);
    EXPECT_NE(message.find(file.string() + ": /Music/voices/0/notes/0: "), std::string::npos) << message;
    EXPECT_NE(message.find("pitches"), std::string::npos) << message;
}

TEST_F(ClipLibraryFile, FileErrorsNameTheFile) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The first text is cut off and doesn't parse; the second parses but is a list instead of an
    // object of recipes.
    for (const Case& c : {Case{"{\"Beep\": ", "not valid JSON"}, Case{"[1, 2]", "expected an object"}}) {
        const fs::path file = Write(c.text);
        const std::string message = LoadFailure(file);
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    const std::string missing = LoadFailure(dir_ / "absent.json");
    EXPECT_NE(missing.find("absent.json"), std::string::npos) << missing;
}

TEST_F(ClipLibraryFile, FailedLoadKeepsTheClipsLoadedBefore) {
    library_.LoadRecipes(Write(kTwoBeeps));
    // The failing file has no High, so finding High afterwards shows that the failed load neither
    // cleared nor replaced the earlier clips.
    LoadFailure(Write(R"({"Low": {"layers": []}})"));
    ASSERT_NE(library_.Find("High"), nullptr);
    EXPECT_NEAR(library_.Find("High")->length(), 0.2, 1e-4);
}

TEST_F(ClipLibraryFile, ReloadOfAChangedFileRendersTheNewRecipes) {
    library_.LoadRecipes(Write(kTwoBeeps));
    // The path is the same as before, so clips remembered by path alone would fail here. Low must
    // be gone too: a load replaces the whole set and doesn't merge into it.
    library_.LoadRecipes(Write(R"({"High": {"layers": [{"wave": "sine", "duration": 0.5, "freq": 880}]}})"));
    ASSERT_NE(library_.Find("High"), nullptr);
    EXPECT_NEAR(library_.Find("High")->length(), 0.5, 1e-4);
    EXPECT_EQ(library_.Find("Low"), nullptr);
}

TEST_F(ClipLibraryFile, LibrariesOfOneFileAgree) {
    const fs::path file = Write(kTwoBeeps);
    library_.LoadRecipes(file);
    ClipLibrary other;
    other.LoadRecipes(file);
    ASSERT_NE(other.Find("Low"), nullptr);
    // Samples are compared exactly, so rendering must be repeatable from one library to another,
    // without any state carried between them.
    EXPECT_EQ(other.Find("Low")->samples, library_.Find("Low")->samples);
}

// The game's own recipe file.
class GameSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = new ClipLibrary;
        library_->LoadRecipes(fs::path(SKYQUILL_ASSETS_DIR) / "sounds.json");
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }

    // The cast makes this a floating-point division; in integers nearly every level would come out
    // as 0.
    static double Level(int16_t sample) { return sample / static_cast<double>(AudioClip::kFullScale); }
    // Root of the mean square: levels 0.5 and -0.5 give 0.5, where a plain mean would give 0. An
    // empty clip gives 0/0, a NaN, which fails the greater-than checks below.
    static double Rms(const AudioClip& clip) {
        double sum = 0.0;
        for (const int16_t s : clip.samples) sum += Level(s) * Level(s);
        return std::sqrt(sum / static_cast<double>(clip.samples.size()));
    }
    static double Peak(const AudioClip& clip) {
        double peak = 0.0;
        for (const int16_t s : clip.samples) peak = std::max(peak, std::abs(Level(s)));
        return peak;
    }

    static inline ClipLibrary* library_ = nullptr;
};

// The short cues. BossDeathCry and Music run longer than the 0.6 s allowed here and have a test
// with limits of their own.
const std::vector<std::string> kCues = {
    "ButtonClick",       "PlayerTap",  "Swipe",      "GunFiring1",      "GunFiring2",          "GunEmpty",
    "GunReload",         "PickupCoin", "PickupLife", "PlayerCryPillar", "PlayerCryBulletBird", "PlayerHitExplosion",
    "MetalHitExplosion", "EagleCry",   "VultureCry", "OwlCry",          "EnemyHitExplosion",   "EnemyFeathersFlapping"};

TEST_F(GameSounds, EveryCueIsShortAndAudible) {
    for (const std::string& name : kCues) {
        const AudioClip* clip = library_->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->length(), 0.02) << name;
        EXPECT_LE(clip->length(), 0.6) << name;
        EXPECT_GT(Rms(*clip), 0.03) << name;
        EXPECT_LE(Peak(*clip), 1.0) << name;
    }
}

TEST_F(GameSounds, DeathCryAndMusicLastLonger) {
    struct Case {
        const char* name;
        double minSeconds;
        double maxSeconds;
    };
    for (const Case& c : {Case{"BossDeathCry", 0.6, 3.0}, Case{"Music", 15.0, 30.0}}) {
        const AudioClip* clip = library_->Find(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        EXPECT_GT(Rms(*clip), 0.05) << c.name;
        EXPECT_LE(Peak(*clip), 1.0) << c.name;
    }
}

TEST_F(GameSounds, MusicLoopsWithoutAClick) {
    const AudioClip* music = library_->Find("Music");
    ASSERT_NE(music, nullptr);
    // When the clip loops, its last sample is followed by its first. With both within 2% of full
    // scale of zero, the jump between them stays under 4%.
    EXPECT_LT(std::abs(music->samples.front()), 0.02 * AudioClip::kFullScale);
    EXPECT_LT(std::abs(music->samples.back()), 0.02 * AudioClip::kFullScale);
}

TEST_F(GameSounds, EverySoundIsDistinct) {
    const auto& clips = library_->clips();
    for (auto a = clips.begin(); a != clips.end(); ++a) {
        // Starting after a compares each pair once and never a clip with itself: three clips take
        // three comparisons.
        for (auto b = std::next(a); b != clips.end(); ++b) {
            EXPECT_NE(a->second.samples, b->second.samples) << a->first << " and " << b->first;
        }
    }
}

}  // namespace
}  // namespace engine
