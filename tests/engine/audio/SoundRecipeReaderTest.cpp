/*
 * Parses recipe JSON with SoundRecipeReader and checks the tones that come out, or the path and
 * message of the RecipeError for a bad recipe. Good recipes are checked by value: a layer gives
 * one tone, while a voice's notes are laid out in time by tempo, rests and repeats. Bad recipes
 * are rows of a table that one parameterised test runs through. A second table, built with the
 * text helpers, goes just past each size limit, and the last test reads recipes that stay just
 * inside them.
 */
#include "engine/audio/SoundRecipeReader.h"

#include "engine/audio/RecipeError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;
using Wave = SoundRecipe::Wave;

// Failing cases print their name, not their bytes.
template <class Case>
requires requires(const Case& c) { c.name; }
// The constraint keeps this template away from types without a name, for which its body would not
// compile.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Text that isn't JSON makes json::parse throw its own exception before the reader runs, so
// recipes given here must at least parse.
SoundRecipe Read(const std::string& recipe) { return SoundRecipeReader::Read(json::parse(recipe)); }

TEST(SoundRecipeReader, LayerKeepsItsSettingsAndDefaults) {
    const SoundRecipe recipe = Read(R"({"level": 0.5, "seed": 7, "layers": [{"wave": "saw", "start": 0.25,
        "duration": 0.5, "freq": 300, "freqEnd": 150, "lowpass": 900, "vibrato": {"rate": 4, "depth": 0.1}}]})");
    EXPECT_EQ(recipe.level, 0.5);
    EXPECT_EQ(recipe.seed, 7u);
    // The recipe ends where its tone does: start 0.25 plus duration 0.5.
    EXPECT_EQ(recipe.length, 0.75);
    ASSERT_EQ(recipe.tones.size(), 1u);
    const SoundRecipe::Tone& tone = recipe.tones[0];
    EXPECT_EQ(tone.timbre.wave, Wave::Saw);
    EXPECT_EQ(tone.start, 0.25);
    EXPECT_EQ(tone.duration, 0.5);
    EXPECT_EQ(tone.freq, 300.0);
    EXPECT_EQ(tone.freqEnd, 150.0);
    EXPECT_EQ(tone.timbre.lowpass, 900.0);
    EXPECT_EQ(tone.timbre.lowpassEnd, 900.0) << "an unswept cutoff stays put";
    EXPECT_EQ(tone.timbre.vibratoRate, 4.0);
    EXPECT_EQ(tone.timbre.vibratoDepth, 0.1);
    // Compared with a default Timbre and not with fixed numbers, so the defaults can be retuned
    // without touching this test.
    EXPECT_EQ(tone.timbre.attack, SoundRecipe::Timbre{}.attack);
    EXPECT_EQ(tone.timbre.release, SoundRecipe::Timbre{}.release);
}

// Each pitch of each note is a tone from its beat, bent by the voice; a rest
// only moves the beat on; a repeat plays the notes again after the last.
TEST(SoundRecipeReader, VoicePlaysEachPitchOfEachNoteAtItsBeat) {
    const SoundRecipe recipe = Read(
        R"({"tempo": 120, "voices": [{"wave": "square", "bend": 12, "repeat": 2, "notes": ["A4+A5:1 R:0.5", "69:0.5"]}]})");
    struct Expected {
        double start, duration, freq;
    };
    // At tempo 120 a beat lasts 0.5 s. The chord fills the first beat, the half-beat rest moves
    // the time on from 0.5 to 0.75, and 69, the MIDI number of A4, sounds for 0.25 s at 440 Hz.
    // One pass takes 1 s, so the repeat adds 1 to each start.
    const std::vector<Expected> expected = {{0.0, 0.5, 440.0}, {0.0, 0.5, 880.0}, {0.75, 0.25, 440.0},
                                            {1.0, 0.5, 440.0}, {1.0, 0.5, 880.0}, {1.75, 0.25, 440.0}};
    // Must stop the test on a mismatch, because the loop indexes the tones by the expected count.
    ASSERT_EQ(recipe.tones.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recipe.tones[i].timbre.wave, Wave::Square);
        EXPECT_DOUBLE_EQ(recipe.tones[i].start, expected[i].start);
        EXPECT_DOUBLE_EQ(recipe.tones[i].duration, expected[i].duration);
        EXPECT_DOUBLE_EQ(recipe.tones[i].freq, expected[i].freq);
        // A bend of 12 semitones is one octave up, so each tone ends at twice the frequency it
        // starts with.
        EXPECT_DOUBLE_EQ(recipe.tones[i].freqEnd, 2.0 * expected[i].freq);
    }
    EXPECT_DOUBLE_EQ(recipe.length, 2.0);
}

struct ErrorCase {
    std::string name;
    std::string recipe;
    // Keys and zero-based indexes joined by slashes; empty when the complaint is about the recipe
    // as a whole.
    std::string path;
    // Just a part of the message, so the rest can be reworded without breaking the case.
    std::string says;
};

class SoundRecipeReaderError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SoundRecipeReaderError, NamesThePathOfTheBadValue) {
    try {
        SoundRecipeReader::Read(json::parse(GetParam().recipe));
        // Reached if no error was thrown. Without it, a bad recipe that reads without complaint
        // would pass the test.
        FAIL() << "read a bad recipe";
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.path, GetParam().path);
        EXPECT_NE(e.message.find(GetParam().says), std::string::npos) << e.message;
    }
}

// For notes the path stops at the text in the list and the message names the note inside it:
// UnknownPitch expects index 1 and "H4:1", though that is the second note of its text. In TooLong
// a beat at tempo 20 lasts 3 s, so 64 beats repeated 100 times take 19,200 s. That is also past
// the limit on tones taken together, but the case asks for the complaint about length, with an
// empty path.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundRecipeReaderError,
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
        ErrorCase{"TooLong", R"({"tempo": 20, "voices": [{"wave": "sine", "repeat": 100, "notes": ["C4:64"]}]})", "",
                  "lasts"}),
    [](const auto& row) { return row.param.name; });

// `count` copies of `item`, joined by `separator`.
std::string Repeated(const std::string& item, std::size_t count, const std::string& separator) {
    std::string joined;
    // The separator goes before each item but the first, so none is left at the end, which JSON
    // would reject. A count of 0 gives an empty string.
    for (std::size_t i = 0; i < count; ++i) joined += (i ? separator : "") + item;
    return joined;
}

// Six decimals are written for the duration, so anything finer is lost. Thirteen layers of 100 s
// make 1300 s of tone; twelve reach exactly 1200 s, so the limit is crossed at index 12.
std::string Layers(std::size_t count, double duration) {
    return R"({"layers": [)" +
           Repeated(R"({"wave": "sine", "freq": 440, "duration": )" + std::to_string(duration) + "}", count, ", ") +
           "]}";
}

// Tempo 400 makes a beat 0.15 s, which keeps long note lists short in time, so they meet the
// limits on counts first. For example, 101 two-pitch notes repeated 100 times are 20,200 tones,
// over the limit of 20,000. Thirteen notes repeated 100 times are 1300 tones a voice: fifteen
// voices make 19,500 and the sixteenth, index 15, crosses it.
std::string Voices(std::size_t count, const std::string& voice) {
    return R"({"tempo": 400, "voices": [)" + Repeated(voice, count, ", ") + "]}";
}

// A small file may not ask for more work than the game's sounds by far: each
// bound is refused, while it is read, at the place that crosses it.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SoundRecipeReaderError,
    ::testing::Values(
        ErrorCase{"TooManyLayers", Layers(65, 0.01), "/layers", "more than 64 layers"},
        ErrorCase{"TooManyVoices", Voices(17, R"({"wave": "sine", "notes": ["C4:1"]})"), "/voices",
                  "more than 16 voices"},
        ErrorCase{"TooLargeAChord",
                  Voices(1, R"({"wave": "sine", "notes": ["C4:1", ")" + Repeated("C4", 17, "+") + R"(:0.000001"]})"),
                  "/voices/0/notes/1", "more than 16 pitches"},
        ErrorCase{"TooManyStepsInAVoice",
                  Voices(1, R"({"wave": "sine", "notes": [")" + Repeated("C4:0.001", 4097, " ") + R"("]})"),
                  "/voices/0/notes/0", "more than 4096 notes and rests"},
        ErrorCase{
            "TooManyTonesOverRepeats",
            Voices(1, R"({"wave": "sine", "repeat": 100, "notes": [")" + Repeated("C4+E4:0.001", 101, " ") + R"("]})"),
            "/voices/0", "more than 20000 tones"},
        ErrorCase{
            "TooManyTonesOverVoices",
            Voices(16, R"({"wave": "sine", "repeat": 100, "notes": [")" + Repeated("C4:0.001", 13, " ") + R"("]})"),
            "/voices/15", "more than 20000 tones"},
        ErrorCase{"TooMuchToneTogether", Layers(13, 100.0), "/layers/12", "more than 1200 s of tones"}),
    [](const auto& row) { return row.param.name; });

// The bounds leave room: a recipe just inside each of them reads.
TEST(SoundRecipeReader, ARecipeAtTheBoundsReads) {
    // Exactly 1200 s of tones in all, so the limit itself is still allowed.
    EXPECT_EQ(Read(Layers(12, 100.0)).tones.size(), 12u);
    EXPECT_EQ(Read(Layers(64, 0.01)).tones.size(), 64u);
    const std::string chord = Repeated("C4", 16, "+") + ":0.01";
    const SoundRecipe voices =
        Read(Voices(16, R"({"wave": "sine", "repeat": 3, "notes": [")" + Repeated(chord, 26, " ") + R"("]})"));
    // Voices, repeats, chords and pitches multiply to 19,968 tones, 32 short of the limit, with
    // both the voice count and the chord size at their maximum of 16.
    EXPECT_EQ(voices.tones.size(), 16u * 3u * 26u * 16u);
}

}  // namespace
}  // namespace engine
