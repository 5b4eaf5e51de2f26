/*
 * Renders short JSON sound recipes and measures the resulting samples, so pitch, length, loudness,
 * tone and error reports are checked by numbers rather than against stored audio. A check builds a
 * recipe text, has Render turn it into an AudioClip and passes that to a measuring helper such as
 * FrequencyIn, Rms or Brightness. Where one behaviour has several variants, a case struct holds a
 * recipe or a piece of one with the expected figures, and a single TEST_P body runs once per row.
 * The tests share no state. Their tolerances have to allow for how coarsely a helper measures over
 * its window.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

// Text that is not valid JSON throws from json::parse before the synth sees it, so even the error
// cases must be well-formed JSON.
AudioClip Render(const std::string& recipe) { return SoundSynth::Render("Test", json::parse(recipe)); }

// A sample as a level in -1..1.
double Level(int16_t sample) { return sample / static_cast<double>(AudioClip::kFullScale); }

// Rounds to the nearest sample and clamps to the end of the clip, so a time past the end gives
// samples.size(), which is usable as an exclusive bound but not as an index.
std::size_t SampleAt(const AudioClip& clip, double seconds) {
    return std::min(clip.samples.size(), static_cast<std::size_t>(std::lround(seconds * clip.sampleRate)));
}

// Root mean square over the half-open window from..to in seconds. A full-scale sine gives about
// 0.707.
double Rms(const AudioClip& clip, double from, double to) {
    const std::size_t begin = SampleAt(clip, from);
    const std::size_t end = SampleAt(clip, to);
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += Level(clip.samples[i]) * Level(clip.samples[i]);
    // An empty window counts as silence instead of dividing by zero.
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

// Takes the absolute level, so a negative trough counts as much as a positive crest.
double Peak(const AudioClip& clip) {
    double peak = 0.0;
    for (const int16_t s : clip.samples) peak = std::max(peak, std::abs(Level(s)));
    return peak;
}

// Rising zero crossings per second: the pitch of a plain periodic wave.
double FrequencyIn(const AudioClip& clip, double from, double to) {
    // The result comes in steps of 1 / (to - from): over one second a crossing is worth 1 Hz, over
    // 0.05 s it is worth 20 Hz. Callers need tolerances at least that wide.
    int crossings = 0;
    // Starts one sample in, because each step looks back at its predecessor.
    for (std::size_t i = SampleAt(clip, from) + 1; i < SampleAt(clip, to); ++i) {
        // Zero counts as the upper side, so a wave that passes exactly through zero is counted
        // once, and a clip that starts at zero gains no crossing from its first sample.
        if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++crossings;
    }
    return crossings / (to - from);
}

// Strength of one frequency in the whole clip (Goertzel), relative to the clip's power.
double ShareOf(const AudioClip& clip, double freq) {
    // The phase advance per sample at freq, in radians.
    const double w = 2.0 * std::numbers::pi * freq / clip.sampleRate;
    double s1 = 0.0, s2 = 0.0, energy = 0.0;
    for (const int16_t sample : clip.samples) {
        const double x = Level(sample);
        // The two-term recurrence acts as a resonator tuned to w: input at that frequency builds
        // up in s1 and s2, while other frequencies largely cancel out.
        const double s0 = x + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
        energy += x * x;
    }
    const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
    // Dividing by energy times length removes loudness and duration from the result. A lone steady
    // sine scores about 0.5 at its own frequency, and three equal sines score about 0.5 / 3 = 0.17
    // each. A silent clip would divide zero by zero.
    return power / (energy * static_cast<double>(clip.samples.size()));
}

// Mean step between neighbouring samples against the level: high for bright
// sound, low for dull.
double Brightness(const AudioClip& clip) {
    // Dividing by the RMS makes the figure independent of gain. Independent, evenly spread random
    // samples give about 0.667 / 0.577 = 1.15, and samples that flip sign at every step approach
    // the ceiling of 2. The clip must not be silent.
    double steps = 0.0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
        steps += std::abs(Level(clip.samples[i]) - Level(clip.samples[i - 1]));
    }
    return steps / static_cast<double>(clip.samples.size()) / Rms(clip, 0.0, clip.length());
}

// Failing cases print their name, not their bytes.
template <class Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the case structs. The constraint limits it to types that have a name member.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// At tempo 60 a beat lasts one second, so a token such as "A4:1" gives one second of sound. The
// token goes into the JSON unescaped and must not contain quotes.
std::string NoteRecipe(const std::string& token) {
    return R"({"tempo": 60, "voices": [{"wave": "sine", "notes": [")" + token + R"("]}]})";
}

// The name doubles as the pitch part of the note token, so it must be a spelling the recipe
// accepts.
struct PitchCase {
    std::string name;
    double hz;
};

class SoundSynthPitch : public ::testing::TestWithParam<PitchCase> {};

// Over one second the count is good to about 1 Hz. A tolerance of 2 Hz still tells semitones apart
// at the lowest row, where E2 at 82.41 Hz and F2 at 87.31 Hz lie almost 5 Hz apart.
TEST_P(SoundSynthPitch, NoteSoundsAtItsFrequency) {
    const AudioClip clip = Render(NoteRecipe(GetParam().name + ":1"));
    EXPECT_NEAR(FrequencyIn(clip, 0.0, 1.0), GetParam().hz, 2.0);
}

// Covers naturals, a sharp and a flat that name the same key, and plain MIDI numbers, where 69 is
// A4 and 60 is C4. There is no name generator here because "A#4" is not a valid GoogleTest
// parameter name; the rows are numbered instead.
INSTANTIATE_TEST_SUITE_P(Names, SoundSynthPitch,
                         ::testing::Values(PitchCase{"A4", 440.0}, PitchCase{"C4", 261.63}, PitchCase{"A#4", 466.16},
                                           PitchCase{"Bb4", 466.16}, PitchCase{"E2", 82.41}, PitchCase{"G6", 1567.98},
                                           PitchCase{"69", 440.0}, PitchCase{"60", 261.63}));

// The name is the recipe's wave value, not a unique label.
struct WaveCase {
    std::string name;
    double hz;
};

class SoundSynthWave : public ::testing::TestWithParam<WaveCase> {};

// The frequency is appended by std::to_string, so the recipe reads for example "freq": 300.000000.
TEST_P(SoundSynthWave, LayerKeepsItsFrequency) {
    const AudioClip clip = Render(R"({"layers": [{"wave": ")" + GetParam().name + R"(", "duration": 1, "freq": )" +
                                  std::to_string(GetParam().hz) + "}]}");
    EXPECT_NEAR(FrequencyIn(clip, 0.0, 1.0), GetParam().hz, 2.0);
}

// The 3000 and 5000 Hz rows leave far fewer samples per period, so the steep edges fall between
// samples more often and must still give one rising crossing per period. "square" and "saw" appear
// twice, so these names could not serve as test names, which must be unique.
INSTANTIATE_TEST_SUITE_P(Waves, SoundSynthWave,
                         ::testing::Values(WaveCase{"sine", 300}, WaveCase{"square", 300}, WaveCase{"triangle", 300},
                                           WaveCase{"saw", 300}, WaveCase{"square", 3000}, WaveCase{"saw", 5000}));

// The expected pitch follows a geometric sweep, 200 * 4^t, taken at the middle of each window:
// about 214 Hz at 0.05 s and about 746 Hz at 0.95 s. A window of 0.1 s resolves only 10 Hz, and
// the pitch moves within it, hence the wide tolerances.
TEST(SoundSynth, SweepMovesFromStartToEndFrequency) {
    const AudioClip clip = Render(R"({"layers": [{"wave": "sine", "duration": 1, "freq": 200, "freqEnd": 800}]})");
    EXPECT_NEAR(FrequencyIn(clip, 0.0, 0.1), 200.0 * std::pow(4.0, 0.05), 20.0);
    EXPECT_NEAR(FrequencyIn(clip, 0.9, 1.0), 200.0 * std::pow(4.0, 0.95), 40.0);
}

TEST(SoundSynth, VibratoWobblesThePitch) {
    // Measures the pitch in successive 0.05 s windows and returns the gap between the highest and
    // the lowest. At 5 wobbles per second a wobble spans four windows, short enough to catch its
    // high and low parts separately.
    auto spread = [](const AudioClip& clip) {
        double low = 1e9, high = 0.0;
        // The condition keeps windows inside the one-second clip; a window cut short by the end
        // would lose crossings and look like a lower pitch.
        for (double t = 0.0; t + 0.05 <= 1.0; t += 0.05) {
            low = std::min(low, FrequencyIn(clip, t, t + 0.05));
            high = std::max(high, FrequencyIn(clip, t, t + 0.05));
        }
        return high - low;
    };
    const AudioClip steady = Render(R"({"layers": [{"wave": "sine", "duration": 1, "freq": 1000}]})");
    const AudioClip wobbling =
        Render(R"({"layers": [{"wave": "sine", "duration": 1, "freq": 1000, "vibrato": {"rate": 5, "depth": 0.1}}]})");
    // A crossing is worth 20 Hz here, so a steady tone may differ by one count between windows,
    // while the wobbling one must differ by at least six.
    EXPECT_LE(spread(steady), 25.0);
    EXPECT_GE(spread(wobbling), 120.0);
}

// Three equally loud notes get about 0.17 each from ShareOf, so 0.1 leaves room for the note
// envelope. The check at 300 Hz, which is no note of the chord, shows that the measure does not
// respond to just any frequency.
TEST(SoundSynth, ChordSoundsEveryPitch) {
    const AudioClip chord = Render(NoteRecipe("C4+E4+G4:1"));
    for (double hz : {261.63, 329.63, 392.0}) EXPECT_GT(ShareOf(chord, hz), 0.1) << hz;
    EXPECT_LT(ShareOf(chord, 300.0), 0.01);
}

struct LengthCase {
    std::string name;
    std::string recipe;
    double seconds;
};

class SoundSynthLength : public ::testing::TestWithParam<LengthCase> {};

// The length may be off by one sample, which allows for rounding seconds to whole samples.
TEST_P(SoundSynthLength, ClipLastsUntilTheLastLayerOrBeat) {
    const AudioClip clip = Render(GetParam().recipe);
    EXPECT_EQ(clip.sampleRate, AudioClip::kSampleRate);
    EXPECT_NEAR(clip.length(), GetParam().seconds, 1.0 / clip.sampleRate);
}

// The expected seconds follow from the recipes. The late layer ends at 0.1 + 0.2 = 0.3, after the
// other one at 0.15. At tempo 120 a beat is 0.5 s, so a note and a rest of one beat each last 1.0.
// Three repeats of 0.25 + 0.25 beats at tempo 60 last 1.5. With several voices, or layers beside
// voices, the longest one decides.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundSynthLength,
    ::testing::Values(
        LengthCase{"LatestLayerEnd",
                   R"({"layers": [{"wave": "sine", "start": 0.1, "duration": 0.2, "freq": 440},
                                  {"wave": "sine", "duration": 0.15, "freq": 440}]})",
                   0.3},
        LengthCase{"TrailingRestCounts", R"({"tempo": 120, "voices": [{"wave": "sine", "notes": ["C4:1 R:1"]}]})", 1.0},
        LengthCase{"RepeatPlaysTheNotesAgain",
                   R"({"tempo": 60, "voices": [{"wave": "sine", "repeat": 3, "notes": ["C4:0.25", "R:0.25"]}]})", 1.5},
        LengthCase{"LongestVoice",
                   R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["C4:1"]},
                                               {"wave": "noise", "notes": ["x:0.5 R:1.5"]}]})",
                   2.0},
        LengthCase{"LayersAndVoicesTogether",
                   R"({"tempo": 60, "layers": [{"wave": "saw", "duration": 2.5, "freq": 100}],
                       "voices": [{"wave": "sine", "notes": ["C4:1"]}]})",
                   2.5}),
    [](const auto& row) { return row.param.name; });

// The silent window is given in seconds from the start of the clip.
struct SilenceCase {
    std::string name;
    std::string recipe;
    double silentFrom;
    double silentTo;
};

class SoundSynthSilence : public ::testing::TestWithParam<SilenceCase> {};

TEST_P(SoundSynthSilence, NothingSoundsWhereNothingPlays) {
    const AudioClip clip = Render(GetParam().recipe);
    const std::size_t from = SampleAt(clip, GetParam().silentFrom);
    const std::size_t to = SampleAt(clip, GetParam().silentTo);
    // An empty window would let the loop below pass without looking at a single sample.
    ASSERT_LT(from, to);
    // Demands exact zeros, not just quiet. It stops at the first bad sample, so a failure does not
    // print thousands of lines.
    for (std::size_t i = from; i < to; ++i) ASSERT_EQ(clip.samples[i], 0) << "sample " << i;
    // Guards against a clip that is silent throughout, which would satisfy the loop as well.
    EXPECT_GT(Rms(clip, 0.0, clip.length()), 0.01);
}

// The windows stay 1 ms away from the sounding parts, such as 0.501 to 0.999 for a rest between
// 0.5 and 1.0, so rounding at a boundary cannot pull a sounding sample in.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundSynthSilence,
    ::testing::Values(
        SilenceCase{"BeforeALateLayer",
                    R"({"layers": [{"wave": "sine", "start": 0.25, "duration": 0.25, "freq": 440}]})", 0.0, 0.249},
        SilenceCase{"DuringARest", R"({"tempo": 60, "voices": [{"wave": "square", "notes": ["C4:0.5 R:0.5 C4:0.5"]}]})",
                    0.501, 0.999},
        SilenceCase{"AfterANoiseHit", R"({"tempo": 60, "voices": [{"wave": "noise", "notes": ["x:0.2 R:0.8"]}]})",
                    0.201, 1.0}),
    [](const auto& row) { return row.param.name; });

// The peak is the expected highest absolute level, where 1.0 is full scale.
struct LevelCase {
    std::string name;
    std::string recipe;
    double peak;
};

class SoundSynthLevel : public ::testing::TestWithParam<LevelCase> {};

// The tolerance leaves room for rounding to whole sample values.
TEST_P(SoundSynthLevel, PeakIsScaledToTheLevel) { EXPECT_NEAR(Peak(Render(GetParam().recipe)), GetParam().peak, 1e-4); }

// The finished mix is scaled as a whole, so gains matter only relative to each other: four layers
// at gain 10 come down to 0.8, which is the level when the recipe gives none, and a lone layer at
// gain 0.01 is raised to 0.5.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundSynthLevel,
    ::testing::Values(
        LevelCase{"LoudMixDoesNotClip",
                  R"({"layers": [{"wave": "square", "duration": 0.2, "freq": 100, "gain": 10},
                                 {"wave": "square", "duration": 0.2, "freq": 150, "gain": 10},
                                 {"wave": "saw", "duration": 0.2, "freq": 200, "gain": 10},
                                 {"wave": "noise", "duration": 0.2, "gain": 10}]})",
                  0.8},
        LevelCase{"QuietLayerIsRaised",
                  R"({"level": 0.5, "layers": [{"wave": "sine", "duration": 0.2, "freq": 440, "gain": 0.01}]})", 0.5},
        LevelCase{"FullLevel", R"({"level": 1, "layers": [{"wave": "triangle", "duration": 0.2, "freq": 440}]})", 1.0}),
    [](const auto& row) { return row.param.name; });

// The shape is a piece of JSON added to the layer. The RMS of the quiet window must stay below
// maxRatio times that of the loud window.
struct EnvelopeCase {
    std::string name;
    std::string shape;
    double quietFrom, quietTo;
    double loudFrom, loudTo;
    double maxRatio;
};

class SoundSynthEnvelope : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(SoundSynthEnvelope, ShapesTheLoudness) {
    const EnvelopeCase& c = GetParam();
    // Attack and release are first switched off so that only the shape under test acts. A shape
    // that sets one of them again repeats the key, and this relies on the JSON parser keeping the
    // last value.
    const AudioClip clip = Render(
        R"({"layers": [{"wave": "sine", "duration": 1, "freq": 500, "attack": 0, "release": 0, )" + c.shape + "}]}");
    EXPECT_LT(Rms(clip, c.quietFrom, c.quietTo), c.maxRatio * Rms(clip, c.loudFrom, c.loudTo));
}

// The loud window sits where the shape should be at its fullest: mid-clip for attack and release,
// but at the very start for decay, which has faded by the middle. If the 0.3 s attack rises in a
// straight line, the first 0.02 s reach at most 0.07 of the full level, below the 0.1 allowed.
INSTANTIATE_TEST_SUITE_P(Shapes, SoundSynthEnvelope,
                         ::testing::Values(EnvelopeCase{"AttackRisesIn", R"("attack": 0.3)", 0.0, 0.02, 0.4, 0.6, 0.1},
                                           EnvelopeCase{"DecayDiesAway", R"("decay": 0.05)", 0.8, 1.0, 0.0, 0.1, 0.01},
                                           EnvelopeCase{"ReleaseFadesOut", R"("release": 0.3)", 0.98, 1.0, 0.4, 0.6,
                                                        0.1}),
                         [](const auto& row) { return row.param.name; });

// Both windows hold 50 whole periods of the 500 Hz sine, so their RMS values can be compared
// without an error from partial periods.
TEST(SoundSynth, EnvelopeOffHoldsFullLoudness) {
    const AudioClip clip =
        Render(R"({"layers": [{"wave": "sine", "duration": 1, "freq": 500, "attack": 0, "release": 0}]})");
    EXPECT_NEAR(Rms(clip, 0.0, 0.1), Rms(clip, 0.9, 1.0), 0.01);
}

// The filter text is appended after the last layer key, so it starts with its own comma, or is
// empty for unfiltered noise.
struct FilterCase {
    std::string name;
    std::string filter;
    double minBrightness;
    double maxBrightness;
};

class SoundSynthFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SoundSynthFilter, ShapesTheNoise) {
    const AudioClip clip = Render(R"({"layers": [{"wave": "noise", "duration": 0.5)" + GetParam().filter + "}]}");
    const double brightness = Brightness(clip);
    EXPECT_GE(brightness, GetParam().minBrightness);
    EXPECT_LE(brightness, GetParam().maxBrightness);
}

// Unfiltered noise should lie near 1.15 on the Brightness scale. The low-pass row has to fall to
// 0.1 or less, and the high-pass row has to reach 1.3, the upper limit of the unfiltered row.
INSTANTIATE_TEST_SUITE_P(Filters, SoundSynthFilter,
                         ::testing::Values(FilterCase{"WhiteNoiseIsBright", "", 0.9, 1.3},
                                           FilterCase{"LowPassDulls", R"(, "lowpass": 400)", 0.0, 0.1},
                                           FilterCase{"HighPassBrightens", R"(, "highpass": 8000)", 1.3, 2.0}),
                         [](const auto& row) { return row.param.name; });

TEST(SoundSynth, LowPassSweepOpensUp) {
    const AudioClip clip =
        Render(R"({"layers": [{"wave": "noise", "duration": 1, "lowpass": 200, "lowpassEnd": 8000}]})");
    // Copies a stretch of samples into a clip of its own, because Brightness measures whole clips.
    // Only the samples are set; the sample rate stays that of a new AudioClip.
    auto brightnessIn = [&](double from, double to) {
        AudioClip part;
        part.samples.assign(clip.samples.begin() + static_cast<std::ptrdiff_t>(SampleAt(clip, from)),
                            clip.samples.begin() + static_cast<std::ptrdiff_t>(SampleAt(clip, to)));
        return Brightness(part);
    };
    // The windows keep clear of both ends of the clip. Brightness is relative to the RMS, so a
    // mere change in loudness during the sweep does not count as opening up.
    EXPECT_GT(brightnessIn(0.8, 0.95), 4.0 * brightnessIn(0.05, 0.2));
}

// Two separate renders must match sample for sample, noise included, so noise may depend only on
// the recipe and not on the clock or on earlier renders.
TEST(SoundSynth, SameRecipeRendersTheSameSamples) {
    const std::string recipe = R"({"seed": 3, "layers": [{"wave": "noise", "duration": 0.3, "lowpass": 2000},
                                                         {"wave": "saw", "duration": 0.3, "freq": 220}]})";
    EXPECT_EQ(Render(recipe).samples, Render(recipe).samples);
}

TEST(SoundSynth, SeedChangesTheNoise) {
    const AudioClip one = Render(R"({"seed": 1, "layers": [{"wave": "noise", "duration": 0.1}]})");
    const AudioClip two = Render(R"({"seed": 2, "layers": [{"wave": "noise", "duration": 0.1}]})");
    EXPECT_NE(one.samples, two.samples);
}

// The second layer starts where the first ends, so each half of the clip holds one layer. If both
// layers restarted the same noise sequence, the halves would be identical.
TEST(SoundSynth, NoiseLayersOfOneRecipeDiffer) {
    const AudioClip clip = Render(R"({"layers": [{"wave": "noise", "duration": 0.1},
                                                 {"wave": "noise", "start": 0.1, "duration": 0.1}]})");
    const auto half = static_cast<std::ptrdiff_t>(SampleAt(clip, 0.1));
    EXPECT_FALSE(std::equal(clip.samples.begin(), clip.samples.begin() + half, clip.samples.begin() + half));
}

// Calls SoundSynth directly because the Render helper fixes the name to "Test".
TEST(SoundSynth, ClipKeepsItsName) {
    EXPECT_EQ(SoundSynth::Render("Chime", json::parse(NoteRecipe("C5:1"))).name, "Chime");
}

// The path is a JSON pointer to the bad value, empty when the recipe as a whole is at fault; says
// is a fragment the message must contain.
struct ErrorCase {
    std::string name;
    std::string recipe;
    std::string path;
    std::string says;
};

class SoundSynthError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SoundSynthError, NamesThePathOfTheBadValue) {
    try {
        Render(GetParam().recipe);
        // Reached only if no exception came. An exception of another type is not caught below and
        // fails the test too.
        FAIL() << "rendered a bad recipe";
    } catch (const SoundSynth::RecipeError& e) {
        EXPECT_EQ(e.path, GetParam().path);
        EXPECT_NE(e.message.find(GetParam().says), std::string::npos) << e.message;
    }
}

// Indices in the paths count from zero, so the second layer is /layers/1. A missing key is
// reported at the path where it belongs. A bad note is reported at its text in the notes list, and
// the message quotes the token: "C4:1 H4:1" as second entry gives /voices/0/notes/1 and "H4:1".
// TooLong asks for 100 * 64 beats of 3 s each, 19200 s in all.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundSynthError,
    ::testing::Values(
        ErrorCase{"NotAnObject", "[]", "", "expected an object"}, ErrorCase{"NothingToPlay", "{}", "", "needs"},
        ErrorCase{"UnknownTopKey", R"({"layer": []})", "/layer", "unknown key"},
        ErrorCase{"EmptyLayers", R"({"layers": []})", "/layers", "list of layers"},
        ErrorCase{"UnknownWave", R"({"layers": [{"wave": "pulse", "duration": 1, "freq": 1}]})", "/layers/0/wave",
                  "pulse"},
        ErrorCase{"MisspeltLayerKey", R"({"layers": [{"wave": "sine", "duration": 1, "frq": 440}]})", "/layers/0/frq",
                  "unknown key"},
        ErrorCase{"MissingDuration", R"({"layers": [{"wave": "sine", "freq": 440}]})", "/layers/0/duration", "missing"},
        ErrorCase{"NegativeDuration", R"({"layers": [{"wave": "sine", "duration": -1, "freq": 440}]})",
                  "/layers/0/duration", "outside"},
        ErrorCase{"FrequencyAsText", R"({"layers": [{"wave": "sine", "duration": 1, "freq": "high"}]})",
                  "/layers/0/freq", "expected a number"},
        ErrorCase{"PitchedLayerWithoutFrequency", R"({"layers": [{"wave": "sine", "duration": 1}]})", "/layers/0/freq",
                  "missing"},
        ErrorCase{"NoiseWithFrequency", R"({"layers": [{"wave": "noise", "duration": 1, "freq": 440}]})", "/layers/0",
                  "no frequency"},
        ErrorCase{"SweepWithoutCutoff", R"({"layers": [{"wave": "noise", "duration": 1, "lowpassEnd": 400}]})",
                  "/layers/0/lowpassEnd", "lowpass"},
        ErrorCase{"VibratoWithoutDepth",
                  R"({"layers": [{"wave": "sine", "duration": 1, "freq": 440, "vibrato": {"rate": 5}}]})",
                  "/layers/0/vibrato/depth", "missing"},
        ErrorCase{
            "SecondLayerIsCounted",
            R"({"layers": [{"wave": "sine", "duration": 1, "freq": 440}, {"wave": "sine", "duration": 0, "freq": 1}]})",
            "/layers/1/duration", "outside"},
        ErrorCase{"VoicesWithoutTempo", R"({"voices": [{"wave": "sine", "notes": ["C4:1"]}]})", "/tempo", "missing"},
        ErrorCase{"UnknownPitch", R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["C4:1", "C4:1 H4:1"]}]})",
                  "/voices/0/notes/1", "H4:1"},
        ErrorCase{"MidiBeyondRange", R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["128:1"]}]})",
                  "/voices/0/notes/0", "128:1"},
        ErrorCase{"NoteWithoutBeats", R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["C4"]}]})",
                  "/voices/0/notes/0", "pitch:beats"},
        ErrorCase{"ZeroBeats", R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["C4:0"]}]})", "/voices/0/notes/0",
                  "C4:0"},
        ErrorCase{"HitInAPitchedVoice", R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["x:1"]}]})",
                  "/voices/0/notes/0", "needs pitches"},
        ErrorCase{"PitchInANoiseVoice", R"({"tempo": 60, "voices": [{"wave": "noise", "notes": ["C4:1"]}]})",
                  "/voices/0/notes/0", "x hits"},
        ErrorCase{"BlankNoteText", R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["   "]}]})",
                  "/voices/0/notes/0", "no notes"},
        ErrorCase{"NoteNotText", R"({"tempo": 60, "voices": [{"wave": "sine", "notes": [60]}]})", "/voices/0/notes/0",
                  "expected a text"},
        ErrorCase{"FractionalRepeat",
                  R"({"tempo": 60, "voices": [{"wave": "sine", "repeat": 1.5, "notes": ["C4:1"]}]})",
                  "/voices/0/repeat", "integer"},
        ErrorCase{
            "SecondVoiceIsCounted",
            R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["C4:1"]}, {"wave": "sine", "bend": 99, "notes": ["C4:1"]}]})",
            "/voices/1/bend", "outside"},
        ErrorCase{"Silent", R"({"layers": [{"wave": "sine", "duration": 1, "freq": 440, "gain": 0}]})", "", "silence"},
        ErrorCase{"OnlyRests", R"({"tempo": 60, "voices": [{"wave": "sine", "notes": ["R:1"]}]})", "", "silence"},
        ErrorCase{"TooLong", R"({"tempo": 20, "voices": [{"wave": "sine", "repeat": 100, "notes": ["C4:64"]}]})", "",
                  "lasts"}),
    [](const auto& row) { return row.param.name; });

// The average level, which shows a constant offset. An empty clip gives NaN, which fails
// EXPECT_NEAR.
double Mean(const AudioClip& clip) {
    double sum = 0.0;
    for (const int16_t s : clip.samples) sum += Level(s);
    return sum / static_cast<double>(clip.samples.size());
}

TEST(SoundSynth, SquareWavesOfAnyDutyAreCentred) {
    for (const double duty : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        SCOPED_TRACE(duty);
        const AudioClip clip = Render(R"({"layers": [{"wave": "square", "duration": 1, "freq": 441, "duty": )" +
                                      std::to_string(duty) + "}]}");
        EXPECT_NEAR(Mean(clip), 0.0, 0.005);
    }
}

// A lasting offset of a clip pushes the speaker off centre and clicks at its ends.
TEST(SoundSynth, EveryShippedRecipeIsCentred) {
    std::ifstream file(std::string(SKYQUILL_ASSETS_DIR) + "/sounds.json");
    // If the file could not be opened, the parser gets no input and throws, which fails the test.
    const json recipes = json::parse(file);
    // Without a recipe the loop would check nothing and pass.
    ASSERT_FALSE(recipes.empty());
    for (const auto& [name, recipe] : recipes.items()) {
        SCOPED_TRACE(name);
        // A recipe the synth rejects throws here, so this also checks that the shipped recipes
        // render.
        const AudioClip clip = SoundSynth::Render(name, recipe);
        EXPECT_NEAR(Mean(clip), 0.0, 0.02);
    }
}

}  // namespace
}  // namespace engine
