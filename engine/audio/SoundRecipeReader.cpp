/*
 * Checks a JSON recipe and flattens it into a list of tones with start and length in seconds. Read
 * takes the layers first, each one tone, then the voices, whose note texts are split into tokens,
 * parsed to frequencies and beats and laid end to end. One ToneBudget runs through both, so its
 * limits hold for the recipe as a whole. What is wrong is thrown as a RecipeError whose path grows
 * as the readers go deeper, such as /voices/0/notes/2, and no recipe is returned then.
 */
#include "engine/audio/SoundRecipeReader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecipeError.h"

#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;
using Keys = std::vector<std::string_view>;
using Timbre = SoundRecipe::Timbre;
using Tone = SoundRecipe::Tone;
using Wave = SoundRecipe::Wave;

// The highest frequency that samples at this rate can carry, so the upper bound for a layer's
// frequencies and for filter cutoffs.
constexpr double kNyquist = AudioClip::kSampleRate / 2.0;
// Bounds each time setting on its own and also the whole clip.
constexpr double kMaxSeconds = 120.0;
constexpr int kMaxRepeat = 100;
// Bounds on a recipe's work, checked while it is read so a small file cannot
// ask for more tones or rendering than memory and a start-up allow. The
// game's largest recipe (the music) has 404 tones and 97 s of tone, 5 voices
// of up to 144 steps and chords of 3.
constexpr std::size_t kMaxLayers = 64;
constexpr std::size_t kMaxVoices = 16;
constexpr std::size_t kMaxSteps = 4096;  // the notes and rests of a voice's text
constexpr std::size_t kMaxChord = 16;
constexpr std::size_t kMaxTones = 20000;
// Overlapping tones add up here, so this may exceed kMaxSeconds: a chord of 3 pitches held 2 s
// costs 6 s.
constexpr double kMaxToneSeconds = 1200.0;

// A step of a voice: no frequencies for a rest; a noise hit holds one 0.
struct Note {
    std::vector<double> freqs;
    double beats = 0.0;
};

const Keys kTimbreKeys = {"wave",    "attack",     "decay",    "release", "gain",
                          "lowpass", "lowpassEnd", "highpass", "vibrato", "duty"};
const Keys kLayerKeys = {"start", "duration", "freq", "freqEnd"};
const Keys kVoiceKeys = {"bend", "repeat", "notes"};
const Keys kRecipeKeys = {"level", "seed", "layers", "tempo", "voices"};

std::string Text(double value) { return json(value).dump(); }

// The tones a recipe has asked for so far and their summed length, which is
// the renderer's work; refused before the tones are made.
class ToneBudget {
public:
    void Spend(std::size_t tones, double seconds, const std::string& path) {
        tones_ += tones;
        seconds_ += seconds;
        if (tones_ > kMaxTones) throw RecipeError{path, "more than " + std::to_string(kMaxTones) + " tones"};
        if (seconds_ > kMaxToneSeconds) {
            throw RecipeError{
                path, "more than " + std::to_string(static_cast<int>(kMaxToneSeconds)) + " s of tones together"};
        }
    }

private:
    std::size_t tones_ = 0;
    double seconds_ = 0.0;
};

// Reads one JSON object and refuses keys it does not know, so a misspelt
// setting is an error rather than a silent default.
class ObjectReader {
public:
    // Several key lists may apply: a layer takes the timbre keys and its own. The object is held
    // by reference and must outlive the reader.
    ObjectReader(const json& j, std::string path, std::initializer_list<const Keys*> known)
        : json_(j), path_(std::move(path)) {
        if (!j.is_object()) throw RecipeError{path_, "expected an object, got " + j.dump()};
        for (const auto& item : j.items()) {
            const bool isKnown = std::any_of(known.begin(), known.end(), [&](const Keys* keys) {
                return std::find(keys->begin(), keys->end(), item.key()) != keys->end();
            });
            if (!isKnown) throw RecipeError{PathOf(item.key()), "unknown key \"" + item.key() + "\""};
        }
    }

    bool Has(std::string_view key) const { return json_.contains(key); }
    const json& At(std::string_view key) const { return json_.at(key); }
    // The recipe itself has the path "", so its keys read /level, and a layer's read
    // /layers/0/freq.
    std::string PathOf(std::string_view key) const { return path_ + "/" + std::string(key); }
    const std::string& path() const { return path_; }

    // The fallback is not range checked, which lets lowpass default to 0, meaning off, though a
    // written lowpass must be at least 1.
    double Number(std::string_view key, double fallback, double min, double max) const {
        return Has(key) ? RequiredNumber(key, min, max) : fallback;
    }

    double RequiredNumber(std::string_view key, double min, double max) const {
        if (!Has(key)) throw RecipeError{PathOf(key), "missing"};
        const json& value = At(key);
        if (!value.is_number()) throw RecipeError{PathOf(key), "expected a number, got " + value.dump()};
        return InRange(key, value.get<double>(), min, max);
    }

    int Integer(std::string_view key, int fallback, int min, int max) const {
        if (!Has(key)) return fallback;
        const json& value = At(key);
        if (!value.is_number_integer()) throw RecipeError{PathOf(key), "expected an integer, got " + value.dump()};
        // The range is compared in doubles before the cast, so a value too large for an int is
        // refused rather than cut short.
        return static_cast<int>(InRange(key, value.get<double>(), min, max));
    }

    std::string RequiredText(std::string_view key) const {
        if (!Has(key)) throw RecipeError{PathOf(key), "missing"};
        const json& value = At(key);
        if (!value.is_string()) throw RecipeError{PathOf(key), "expected a text, got " + value.dump()};
        return value.get<std::string>();
    }

private:
    double InRange(std::string_view key, double value, double min, double max) const {
        if (value < min || value > max) {
            throw RecipeError{PathOf(key), Text(value) + " is outside " + Text(min) + " to " + Text(max)};
        }
        return value;
    }

    const json& json_;
    std::string path_;
};

Wave ReadWave(const ObjectReader& r) {
    static const std::pair<std::string_view, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                               {"square", Wave::Square},
                                                               {"triangle", Wave::Triangle},
                                                               {"saw", Wave::Saw},
                                                               {"noise", Wave::Noise}};
    // wave is the one timbre key that must be given; the rest have defaults.
    const std::string name = r.RequiredText("wave");
    for (const auto& [waveName, wave] : kWaves) {
        if (name == waveName) return wave;
    }
    throw RecipeError{r.PathOf("wave"), "unknown wave \"" + name + "\" (sine, square, triangle, saw or noise)"};
}

void ReadVibrato(const ObjectReader& r, Timbre& timbre) {
    static const Keys kVibratoKeys = {"rate", "depth"};
    const ObjectReader vibrato(r.At("vibrato"), r.PathOf("vibrato"), {&kVibratoKeys});
    timbre.vibratoRate = vibrato.RequiredNumber("rate", 0.1, 50.0);
    // A share of the frequency: at 0.5 a 400 Hz tone swings between 200 and 600 Hz.
    timbre.vibratoDepth = vibrato.RequiredNumber("depth", 0.0, 0.5);
}

Timbre ReadTimbre(const ObjectReader& r) {
    Timbre t;
    t.wave = ReadWave(r);
    t.attack = r.Number("attack", t.attack, 0.0, kMaxSeconds);
    t.decay = r.Number("decay", t.decay, 0.0, kMaxSeconds);
    t.release = r.Number("release", t.release, 0.0, kMaxSeconds);
    t.gain = r.Number("gain", t.gain, 0.0, 10.0);
    t.lowpass = r.Number("lowpass", t.lowpass, 1.0, kNyquist);
    if (r.Has("lowpassEnd") && !r.Has("lowpass")) {
        throw RecipeError{r.PathOf("lowpassEnd"), "needs \"lowpass\" to sweep from"};
    }
    // Falls back to the lowpass just read, so the cutoff stays put unless an end is given; this
    // needs lowpass read first.
    t.lowpassEnd = r.Number("lowpassEnd", t.lowpass, 1.0, kNyquist);
    t.highpass = r.Number("highpass", t.highpass, 1.0, kNyquist);
    t.duty = r.Number("duty", t.duty, 0.01, 0.99);
    if (r.Has("vibrato")) ReadVibrato(r, t);
    return t;
}

Tone ReadLayer(const json& j, std::string path) {
    const ObjectReader r(j, std::move(path), {&kTimbreKeys, &kLayerKeys});
    Tone tone;
    tone.timbre = ReadTimbre(r);
    tone.start = r.Number("start", 0.0, 0.0, kMaxSeconds);
    tone.duration = r.RequiredNumber("duration", 0.001, kMaxSeconds);
    // Noise returns with freq and freqEnd at 0, from which SweepFactor makes a plain factor of 1.
    // A stated frequency is refused, as it would have no effect.
    if (tone.timbre.wave == Wave::Noise) {
        if (r.Has("freq") || r.Has("freqEnd")) throw RecipeError{r.path(), "a noise layer has no frequency"};
        return tone;
    }
    tone.freq = r.RequiredNumber("freq", 1.0, kNyquist);
    tone.freqEnd = r.Number("freqEnd", tone.freq, 1.0, kNyquist);
    return tone;
}

// A list of up to `most` entries.
const json& ReadList(const ObjectReader& r, std::string_view key, std::size_t most, const std::string& what) {
    const json& list = r.At(key);
    if (!list.is_array() || list.empty()) throw RecipeError{r.PathOf(key), "expected a list of " + what};
    if (list.size() > most) throw RecipeError{r.PathOf(key), "more than " + std::to_string(most) + " " + what};
    return list;
}

double ReadLayers(const ObjectReader& r, ToneBudget& budget, std::vector<Tone>& tones) {
    if (!r.Has("layers")) return 0.0;
    const json& layers = ReadList(r, "layers", kMaxLayers, "layers");
    double end = 0.0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string path = r.PathOf("layers") + "/" + std::to_string(i);
        Tone layer = ReadLayer(layers[i], path);
        budget.Spend(1, layer.duration, path);
        tones.push_back(layer);
        // Layers may overlap, so the length is the latest end, not the sum: 0 to 1 s and 0.5 to
        // 0.75 s give 1 s.
        end = std::max(end, tones.back().start + tones.back().duration);
    }
    return end;
}

// "A4", "F#5", "Bb3" or a MIDI number "69".
std::optional<int> MidiNumber(std::string_view pitch) {
    int value = 0;
    // Stays right after remove_prefix, which moves only the front of the view.
    const char* end = pitch.data() + pitch.size();
    if (!pitch.empty() && std::isdigit(static_cast<unsigned char>(pitch.front()))) {
        const auto [rest, error] = std::from_chars(pitch.data(), end, value);
        if (error != std::errc{} || rest != end || value > 127) return std::nullopt;
        return value;
    }
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
    if (pitch.empty() || kLetters.find(pitch.front()) == std::string_view::npos) return std::nullopt;
    int semitone = kSemitones[kLetters.find(pitch.front())];
    pitch.remove_prefix(1);
    // Note letters are upper case, so a small b here can only be a flat: B is the note, Bb its
    // flat.
    if (!pitch.empty() && (pitch.front() == '#' || pitch.front() == 'b')) {
        semitone += pitch.front() == '#' ? 1 : -1;
        pitch.remove_prefix(1);
    }
    int octave = 0;
    const auto [rest, error] = std::from_chars(pitch.data(), end, octave);
    if (pitch.empty() || error != std::errc{} || rest != end) return std::nullopt;
    // A4 is 12 * 5 + 9 = 69 and Bb3 is 12 * 4 + 10 = 58. An accidental may cross the octave, so
    // Cb4 is 59, the same as B3, and octave -1 reaches down to 0 with C-1.
    value = 12 * (octave + 1) + semitone;
    if (value < 0 || value > 127) return std::nullopt;
    return value;
}

// MIDI 69 is 440 Hz and 12 semitones double it, so 81 is 880 Hz.
double FrequencyOf(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

std::vector<double> ReadPitches(std::string_view pitches, const std::string& path, std::string_view token) {
    std::vector<double> freqs;
    while (true) {
        const auto plus = pitches.find('+');
        // With no plus left, the substr takes the rest. C4+E4+G4 gives 60, 64 and 67 in turn; a
        // trailing plus leaves an empty pitch, which is refused.
        const std::optional<int> midi = MidiNumber(pitches.substr(0, plus));
        if (!midi) throw RecipeError{path, "unknown pitch in \"" + std::string(token) + "\""};
        if (freqs.size() == kMaxChord) {
            throw RecipeError{path, "a chord of more than " + std::to_string(kMaxChord) + " pitches"};
        }
        freqs.push_back(FrequencyOf(*midi));
        if (plus == std::string_view::npos) return freqs;
        pitches.remove_prefix(plus + 1);
    }
}

double ReadBeats(std::string_view beats, const std::string& path, std::string_view token) {
    // strtod needs a terminated string, which a view into the token is not sure to be.
    const std::string text(beats);
    char* rest = nullptr;
    const double value = std::strtod(text.c_str(), &rest);
    // strtod also takes leading blanks, signs, inf and nan; asking for a digit or point first
    // keeps those out.
    const bool digits = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.');
    if (!digits || rest != text.c_str() + text.size() || !(value > 0.0 && value <= 64.0)) {
        throw RecipeError{path, "\"" + std::string(token) + "\" needs a length of more than 0 and up to 64 beats"};
    }
    return value;
}

Note ReadNote(std::string_view token, const std::string& path, bool pitched) {
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) {
        throw RecipeError{path, "\"" + std::string(token) + "\" should read pitch:beats, such as C5:1"};
    }
    Note note;
    note.beats = ReadBeats(token.substr(colon + 1), path, token);
    const std::string_view pitches = token.substr(0, colon);
    // A rest is allowed in both kinds of voice and keeps freqs empty: it makes no tone but still
    // takes up its beats.
    if (pitches == "R") return note;
    // True in the two wrong cases: a pitched voice given x, or a noise voice given something else.
    if (pitched == (pitches == "x")) {
        throw RecipeError{path, "\"" + std::string(token) + "\": " +
                                    (pitched ? "a pitched voice needs pitches" : "a noise voice plays x hits")};
    }
    // The single 0 makes a noise hit count as one tone, in the budget and in ReadVoice's loop.
    note.freqs = pitched ? ReadPitches(pitches, path, token) : std::vector<double>{0.0};
    return note;
}

std::vector<Note> ReadNotes(const ObjectReader& r, bool pitched) {
    if (!r.Has("notes")) throw RecipeError{r.PathOf("notes"), "missing"};
    const json& lines = r.At("notes");
    if (!lines.is_array() || lines.empty()) throw RecipeError{r.PathOf("notes"), "expected a list of note texts"};
    std::vector<Note> notes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string path = r.PathOf("notes") + "/" + std::to_string(i);
        if (!lines[i].is_string()) throw RecipeError{path, "expected a text such as \"C5:1 R:0.5\""};
        std::istringstream words(lines[i].get<std::string>());
        std::string token;
        // Each text must add at least one step, so an empty or blank one is refused below.
        const std::size_t before = notes.size();
        while (words >> token) {
            if (notes.size() == kMaxSteps) {
                throw RecipeError{path, "more than " + std::to_string(kMaxSteps) + " notes and rests in a voice"};
            }
            notes.push_back(ReadNote(token, path, pitched));
        }
        if (notes.size() == before) throw RecipeError{path, "holds no notes"};
    }
    return notes;
}

// The tones of every pass of a voice, and their summed length, are spent
// before any is made.
void SpendVoice(const std::vector<Note>& notes, int repeat, double beatSeconds, ToneBudget& budget,
                const std::string& path) {
    std::size_t tones = 0;
    double seconds = 0.0;
    double beats = 0.0;
    for (const Note& note : notes) {
        tones += note.freqs.size();
        // A chord counts its time once for each pitch, while beats counts it once.
        seconds += static_cast<double>(note.freqs.size()) * note.beats * beatSeconds;
        beats += note.beats;
    }
    // The clip's own length, checked as a whole recipe's is.
    if (const double length = beats * beatSeconds * repeat; length > kMaxSeconds) {
        throw RecipeError{"", "lasts " + Text(length) + " s, more than " + Text(kMaxSeconds)};
    }
    const auto passes = static_cast<std::size_t>(repeat);
    // A 3-pitch chord of 2 beats at 0.5 s a beat, played 4 times, spends 12 tones and 12 s, though
    // it lasts 4 s.
    budget.Spend(tones * passes, seconds * repeat, path);
}

// Returns the voice's length in seconds.
double ReadVoice(const json& j, std::string path, double beatSeconds, ToneBudget& budget, std::vector<Tone>& tones) {
    const ObjectReader r(j, std::move(path), {&kTimbreKeys, &kVoiceKeys});
    const Timbre timbre = ReadTimbre(r);
    // bend is in semitones, reached by the note's end: 12 gives a ratio of 2, -12 a half, and the
    // default 0 keeps the pitch.
    const double bendRatio = std::exp2(r.Number("bend", 0.0, -48.0, 48.0) / 12.0);
    const int repeat = r.Integer("repeat", 1, 1, kMaxRepeat);
    const std::vector<Note> notes = ReadNotes(r, timbre.wave != Wave::Noise);
    // Must come before the loops, which grow tones without a check of their own.
    SpendVoice(notes, repeat, beatSeconds, budget, r.path());
    double beat = 0.0;
    // beat is not reset between passes, so each pass follows the last.
    for (int pass = 0; pass < repeat; ++pass) {
        for (const Note& note : notes) {
            for (double freq : note.freqs) {
                // Chord pitches share one start, as beat moves on only after the note's last
                // pitch.
                tones.push_back({timbre, beat * beatSeconds, note.beats * beatSeconds, freq, freq * bendRatio});
            }
            beat += note.beats;
        }
    }
    return beat * beatSeconds;
}

double ReadVoices(const ObjectReader& r, ToneBudget& budget, std::vector<Tone>& tones) {
    if (!r.Has("voices")) return 0.0;
    const json& voices = ReadList(r, "voices", kMaxVoices, "voices");
    // Tempo is required just here, for voices. At 120 a beat is 0.5 s.
    const double beatSeconds = 60.0 / r.RequiredNumber("tempo", 20.0, 400.0);
    double end = 0.0;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        end = std::max(end,
                       ReadVoice(voices[i], r.PathOf("voices") + "/" + std::to_string(i), beatSeconds, budget, tones));
    }
    return end;
}

}  // namespace

SoundRecipe SoundRecipeReader::Read(const json& recipe) {
    const ObjectReader r(recipe, "", {&kRecipeKeys});
    if (!r.Has("layers") && !r.Has("voices")) throw RecipeError{"", "needs \"layers\" or \"voices\""};
    SoundRecipe read;
    ToneBudget budget;
    // Layers go in before voices, and the order matters: SoundMix seeds a tone's noise by its
    // index, so a swap would change how noise sounds.
    const double layersEnd = ReadLayers(r, budget, read.tones);
    read.length = std::max(layersEnd, ReadVoices(r, budget, read.tones));
    // Needed though each part was bounded: a layer starting at 100 s and lasting 50 s is in range
    // by its settings but ends at 150 s.
    if (read.length > kMaxSeconds) {
        throw RecipeError{"", "lasts " + Text(read.length) + " s, more than " + Text(kMaxSeconds)};
    }
    read.level = r.Number("level", read.level, 0.01, 1.0);
    // The upper bound of 2^30 keeps the seed within an int, and the lower bound of 0 keeps a
    // negative from wrapping in the cast.
    read.seed = static_cast<uint64_t>(r.Integer("seed", 1, 0, 1 << 30));
    return read;
}

}  // namespace engine
