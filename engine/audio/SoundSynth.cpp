/*
 * Turns a JSON recipe into 16-bit samples in two stages. The reading stage walks the JSON through
 * ObjectReader and flattens layers and voices alike into one list of Tones, throwing a RecipeError
 * with a path at the first bad value. The mixing stage runs each Tone through an Oscillator, a
 * Filter and an Envelope and adds the result to a shared buffer of doubles. Those three keep
 * running state, so their Next has to be called once per sample, in order. Scaling to the
 * requested level comes last, because the peak is known only once the tones are summed.
 */
#include "engine/audio/SoundSynth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;
using RecipeError = SoundSynth::RecipeError;
using Keys = std::vector<std::string_view>;

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNyquist = kRate / 2.0;
constexpr double kMaxSeconds = 120.0;
// Compared with the peak of the unscaled mix. Below it Normalised refuses to go on, which also
// keeps it from dividing by zero.
constexpr double kSilence = 1e-6;
constexpr int kMaxRepeat = 100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// How a layer, or each note of a voice, sounds.
struct Timbre {
    Wave wave = Wave::Sine;
    // Attack, decay and release are in seconds. These initialisers double as the recipe's
    // defaults, since ReadTimbre passes them as fallbacks.
    double attack = 0.005;
    double decay = 0.0;
    double release = 0.01;
    // Matters only relative to the other tones, because the finished mix is scaled to a fixed
    // peak.
    double gain = 1.0;
    double lowpass = 0.0;  // Hz; 0 leaves the sound unfiltered
    double lowpassEnd = 0.0;
    double highpass = 0.0;
    double vibratoRate = 0.0;
    // A fraction of the frequency: 0.03 on an 880 Hz tone swings it by 26.4 Hz either way. 0 turns
    // vibrato off.
    double vibratoDepth = 0.0;
    double duty = 0.5;
};

// One sounding event: a layer, or one pitch of a note.
struct Tone {
    Timbre timbre;
    double start = 0.0;
    double duration = 0.0;
    // Stays 0 for noise, which SweepFactor takes as nothing to sweep.
    double freq = 0.0;
    double freqEnd = 0.0;
};

// A step of a voice: no frequencies for a rest; a noise hit holds one 0.
struct Note {
    std::vector<double> freqs;
    double beats = 0.0;
};

// Layers and voices write their timbre settings flat beside their own keys, so their readers pass
// this list together with kLayerKeys or kVoiceKeys. A new setting must be added here as well as in
// ReadTimbre, or ObjectReader refuses it.
const Keys kTimbreKeys = {"wave",    "attack",     "decay",    "release", "gain",
                          "lowpass", "lowpassEnd", "highpass", "vibrato", "duty"};
const Keys kLayerKeys = {"start", "duration", "freq", "freqEnd"};
const Keys kVoiceKeys = {"bend", "repeat", "notes"};
const Keys kRecipeKeys = {"level", "seed", "layers", "tempo", "voices"};

// Prints a number as JSON would, so 120 seconds reads 120.0 in a message rather than 120.000000.
std::string Text(double value) { return json(value).dump(); }

// Reads one JSON object and refuses keys it does not know, so a misspelt
// setting is an error rather than a silent default.
class ObjectReader {
public:
    // Keeps a reference to the JSON, which must outlive the reader. The known lists are used only
    // during construction. The root has an empty path, so a nested key reads like /layers/0/freq.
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
    std::string PathOf(std::string_view key) const { return path_ + "/" + std::string(key); }
    const std::string& path() const { return path_; }

    // The fallback is not checked against the range. That lets lowpass default to 0, meaning off,
    // while a recipe that writes the key must give at least 1.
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
        // The range is checked on the double before narrowing, so a value too big for an int is
        // refused instead of wrapping into range.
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
    const std::string name = r.RequiredText("wave");
    for (const auto& [waveName, wave] : kWaves) {
        if (name == waveName) return wave;
    }
    throw RecipeError{r.PathOf("wave"), "unknown wave \"" + name + "\" (sine, square, triangle, saw or noise)"};
}

void ReadVibrato(const ObjectReader& r, Timbre& timbre) {
    static const Keys kVibratoKeys = {"rate", "depth"};
    // A nested object gets its own reader, so its unknown keys are refused too and errors point
    // inside it, as in /layers/0/vibrato/rate.
    const ObjectReader vibrato(r.At("vibrato"), r.PathOf("vibrato"), {&kVibratoKeys});
    timbre.vibratoRate = vibrato.RequiredNumber("rate", 0.1, 50.0);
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
    // Without a lowpass the start of the sweep would be 0, and a sweep by multiplication can't
    // leave 0.
    if (r.Has("lowpassEnd") && !r.Has("lowpass")) {
        throw RecipeError{r.PathOf("lowpassEnd"), "needs \"lowpass\" to sweep from"};
    }
    // Falls back to the cutoff just read, so lowpass must be read first. Equal ends give a sweep
    // factor of 1, a fixed cutoff.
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
    // Noise returns before the frequency is read, leaving both ends at 0. A frequency given anyway
    // is an error, since it would have no effect.
    if (tone.timbre.wave == Wave::Noise) {
        if (r.Has("freq") || r.Has("freqEnd")) throw RecipeError{r.path(), "a noise layer has no frequency"};
        return tone;
    }
    tone.freq = r.RequiredNumber("freq", 1.0, kNyquist);
    tone.freqEnd = r.Number("freqEnd", tone.freq, 1.0, kNyquist);
    return tone;
}

// Appends the tones and returns the time in seconds at which the last one ends, or 0 without
// layers, so that Render can take the larger of this and the voices' length.
double ReadLayers(const ObjectReader& r, std::vector<Tone>& tones) {
    if (!r.Has("layers")) return 0.0;
    const json& layers = r.At("layers");
    if (!layers.is_array() || layers.empty()) throw RecipeError{r.PathOf("layers"), "expected a list of layers"};
    double end = 0.0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        tones.push_back(ReadLayer(layers[i], r.PathOf("layers") + "/" + std::to_string(i)));
        end = std::max(end, tones.back().start + tones.back().duration);
    }
    return end;
}

// "A4", "F#5", "Bb3" or a MIDI number "69".
std::optional<int> MidiNumber(std::string_view pitch) {
    int value = 0;
    const char* end = pitch.data() + pitch.size();
    // A leading digit means a plain MIDI number, and the whole text must be used up: "69" gives
    // 69, while "69x" and "128" give nothing.
    if (!pitch.empty() && std::isdigit(static_cast<unsigned char>(pitch.front()))) {
        const auto [rest, error] = std::from_chars(pitch.data(), end, value);
        if (error != std::errc{} || rest != end || value > 127) return std::nullopt;
        return value;
    }
    static constexpr std::string_view kLetters = "CDEFGAB";
    // Semitones above C for the letter at the same position in kLetters, so the two must stay in
    // step.
    static constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
    if (pitch.empty() || kLetters.find(pitch.front()) == std::string_view::npos) return std::nullopt;
    int semitone = kSemitones[kLetters.find(pitch.front())];
    pitch.remove_prefix(1);
    if (!pitch.empty() && (pitch.front() == '#' || pitch.front() == 'b')) {
        semitone += pitch.front() == '#' ? 1 : -1;
        pitch.remove_prefix(1);
    }
    int octave = 0;
    // The end pointer taken at the top still holds, because remove_prefix moves only the front.
    // The octave may be negative: C-1 is MIDI 0.
    const auto [rest, error] = std::from_chars(pitch.data(), end, octave);
    if (pitch.empty() || error != std::errc{} || rest != end) return std::nullopt;
    // Octave 4 starts at 60, so A4 is 12 * 5 + 9 = 69 and Bb3 is 12 * 4 + 11 - 1 = 58. An
    // accidental may cross the octave: Cb4 is 59, the same as B3.
    value = 12 * (octave + 1) + semitone;
    if (value < 0 || value > 127) return std::nullopt;
    return value;
}

// Equal temperament around A4 at 440 Hz: each 12 steps double the frequency, so 81 gives 880 and
// 57 gives 220.
double FrequencyOf(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

// Splits a chord at each plus sign, so C4+E4+G4 gives three frequencies. A leading, trailing or
// doubled plus leaves an empty piece, which MidiNumber rejects. The full token is passed along
// only for the message.
std::vector<double> ReadPitches(std::string_view pitches, const std::string& path, std::string_view token) {
    std::vector<double> freqs;
    while (true) {
        const auto plus = pitches.find('+');
        const std::optional<int> midi = MidiNumber(pitches.substr(0, plus));
        if (!midi) throw RecipeError{path, "unknown pitch in \"" + std::string(token) + "\""};
        freqs.push_back(FrequencyOf(*midi));
        if (plus == std::string_view::npos) return freqs;
        pitches.remove_prefix(plus + 1);
    }
}

double ReadBeats(std::string_view beats, const std::string& path, std::string_view token) {
    const std::string text(beats);
    char* rest = nullptr;
    const double value = std::strtod(text.c_str(), &rest);
    // strtod alone would also accept leading spaces, a sign, "inf" and "nan", so the first
    // character must be a digit or a point.
    const bool digits = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.');
    // The range is written as a negated "inside" test, so a value that compares false with
    // everything is refused as well.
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
    // Rests are taken before the voice's kind is checked, so they work in pitched and noise voices
    // alike. The note keeps its beats but has no frequencies.
    if (pitches == "R") return note;
    // True for both mismatches: an x in a pitched voice, or anything other than x in a noise
    // voice.
    if (pitched == (pitches == "x")) {
        throw RecipeError{path, "\"" + std::string(token) + "\": " +
                                    (pitched ? "a pitched voice needs pitches" : "a noise voice plays x hits")};
    }
    // The single 0 makes ReadVoice emit one tone for the hit; an empty list would make it a rest.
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
        const std::size_t before = notes.size();
        while (words >> token) notes.push_back(ReadNote(token, path, pitched));
        // Each text must add at least one note, so an empty or blank line is reported by its
        // index.
        if (notes.size() == before) throw RecipeError{path, "holds no notes"};
    }
    return notes;
}

// Returns the voice's length in seconds.
double ReadVoice(const json& j, std::string path, double beatSeconds, std::vector<Tone>& tones) {
    const ObjectReader r(j, std::move(path), {&kTimbreKeys, &kVoiceKeys});
    const Timbre timbre = ReadTimbre(r);
    // Twelve semitones double the frequency, so a bend of -12 gives 0.5 and each note ends an
    // octave below its start. The default 0 gives 1, no bend.
    const double bendRatio = std::exp2(r.Number("bend", 0.0, -48.0, 48.0) / 12.0);
    const int repeat = r.Integer("repeat", 1, 1, kMaxRepeat);
    const std::vector<Note> notes = ReadNotes(r, timbre.wave != Wave::Noise);
    // Time is counted in beats and turned into seconds where it is used. At 120 beats a minute a
    // beat is 0.5 s, so "C5:1 E5:0.5 R:0.5" puts tones at 0 s and 0.5 s and returns 1 s.
    double beat = 0.0;
    for (int pass = 0; pass < repeat; ++pass) {
        for (const Note& note : notes) {
            for (double freq : note.freqs) {
                tones.push_back({timbre, beat * beatSeconds, note.beats * beatSeconds, freq, freq * bendRatio});
            }
            // Advances once per note, outside the loop over frequencies, so the pitches of a chord
            // start together and a rest still takes up time.
            beat += note.beats;
        }
    }
    return beat * beatSeconds;
}

double ReadVoices(const ObjectReader& r, std::vector<Tone>& tones) {
    if (!r.Has("voices")) return 0.0;
    const json& voices = r.At("voices");
    if (!voices.is_array() || voices.empty()) throw RecipeError{r.PathOf("voices"), "expected a list of voices"};
    const double beatSeconds = 60.0 / r.RequiredNumber("tempo", 20.0, 400.0);
    double end = 0.0;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        // Every voice starts at time 0 and they sound side by side, so the section lasts as long
        // as its longest voice.
        end = std::max(end, ReadVoice(voices[i], r.PathOf("voices") + "/" + std::to_string(i), beatSeconds, tones));
    }
    return end;
}

// Scatters neighbouring inputs across all 64 bits. Tones next to each other get seeds that differ
// by 1, and their noise should not sound related.
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// White noise in -1..1 from xorshift64*; the same seed gives the same sound
// on every machine.
class Noise {
public:
    // The low bit is forced on because a xorshift state of 0 would stay 0 for good.
    explicit Noise(uint64_t seed) : state_(SplitMix(seed) | 1) {}
    double Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // Keeps the top 53 bits, which a double holds exactly. Dividing by 2^52 gives 0 up to but
        // not including 2, and taking off 1 centres that on zero.
        const uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11;
        return static_cast<double>(bits) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    uint64_t state_;
};

// Smooths the jump of a square or saw wave to keep it from aliasing.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The per-sample factor that takes `from` to `to` over `count` samples:
// sweeps advance by multiplication rather than a call to exp each sample.
double SweepFactor(double from, double to, std::size_t count) {
    // Going from 880 to 440 over 100 samples gives about 0.99309, which multiplied up 100 times
    // halves the value. A start of 0 (noise, or no low-pass) or a tone too short for one sample
    // gives 1, avoiding a division by zero.
    return from > 0.0 && count > 0 ? std::exp(std::log(to / from) / static_cast<double>(count)) : 1.0;
}

// Produces a tone's raw wave, one sample per call to Next. It refers to the Tone's timbre rather
// than copying it, so the Tone must outlive it.
class Oscillator {
public:
    Oscillator(const Tone& tone, std::size_t count, uint64_t seed)
        : timbre_(tone.timbre), freq_(tone.freq), sweep_(SweepFactor(tone.freq, tone.freqEnd, count)), noise_(seed) {}

    double Next(double seconds) {
        if (timbre_.wave == Wave::Noise) return noise_.Next();
        double freq = freq_;
        if (timbre_.vibratoDepth > 0.0) {
            // Vibrato bends only this sample's frequency and leaves freq_ alone; otherwise the
            // wobble would build up in the sweep.
            freq *= 1.0 + timbre_.vibratoDepth * std::sin(kTwoPi * timbre_.vibratoRate * seconds);
        }
        freq_ *= sweep_;
        // A bend or vibrato can push the frequency past Nyquist, so the step is capped at half a
        // cycle. The cap also means that one subtraction is enough to wrap the phase below.
        const double step = std::min(freq / kRate, 0.5);
        const double value = Shape(step);
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return value;
    }

private:
    double Shape(double step) const {
        switch (timbre_.wave) {
            case Wave::Square: {
                // Moves the falling edge at phase = duty to a whole number, so PolyBlep can treat
                // its fractional part like the wrap at 0. It is subtracted because this edge goes
                // down.
                const double edge = phase_ + 1.0 - timbre_.duty;
                // Less than half high would sit off centre by 2 duty - 1.
                const double offset = 2.0 * timbre_.duty - 1.0;
                // With duty 0.25 the offset is -0.5, so the wave sits at 1.5 for a quarter of the
                // cycle and at -0.5 for the rest, which averages to 0.
                return (phase_ < timbre_.duty ? 1.0 : -1.0) - offset + PolyBlep(phase_, step) -
                       PolyBlep(edge - std::floor(edge), step);
            }
            case Wave::Triangle: return 4.0 * std::abs(phase_ - 0.5) - 1.0;
            case Wave::Saw: return 2.0 * phase_ - 1.0 - PolyBlep(phase_, step);
            // Covers sine. Noise does not get here, because Next returns its sample first.
            default: return std::sin(kTwoPi * phase_);
        }
    }

    const Timbre& timbre_;
    double freq_;
    double sweep_;
    double phase_ = 0.0;
    Noise noise_;
};

// Two one-pole low-pass stages (a gentle 12 dB an octave) and a one-pole
// high-pass.
class Filter {
public:
    Filter(const Timbre& timbre, std::size_t count)
        : timbre_(timbre),
          cutoff_(timbre.lowpass),
          sweep_(SweepFactor(timbre.lowpass, timbre.lowpassEnd, count)),
          lowCoefficient_(Coefficient(timbre.lowpass)),
          highCoefficient_(Coefficient(timbre.highpass)) {}

    double Next(double x) {
        if (timbre_.lowpass > 0.0) {
            // The cutoff advances every sample even though its coefficient is refreshed only every
            // 16th, so the sweep keeps its pace and just moves in small stairs.
            cutoff_ *= sweep_;
            // A swept cutoff changes slowly enough to refresh now and then.
            if ((++samples_ & 15u) == 0) lowCoefficient_ = Coefficient(cutoff_);
            low1_ += lowCoefficient_ * (x - low1_);
            low2_ += lowCoefficient_ * (low1_ - low2_);
            x = low2_;
        }
        if (timbre_.highpass > 0.0) {
            // Tracks the slow part of the signal with a low-pass stage and subtracts it, leaving
            // what lies above the cutoff.
            highBase_ += highCoefficient_ * (x - highBase_);
            x -= highBase_;
        }
        return x;
    }

private:
    // The share of the gap to the input that a one-pole stage closes in one sample; it nears 1 as
    // the cutoff rises.
    static double Coefficient(double cutoff) { return 1.0 - std::exp(-kTwoPi * cutoff / kRate); }

    const Timbre& timbre_;
    double cutoff_;
    double sweep_;
    double lowCoefficient_;
    double highCoefficient_;
    unsigned samples_ = 0;
    double low1_ = 0.0;
    double low2_ = 0.0;
    double highBase_ = 0.0;
};

// Multiplies three independent curves: rise, fall and fade. They may overlap: with a release of
// 0.2 s on a 0.1 s tone the fade already starts at 0.5.
class Envelope {
public:
    Envelope(const Timbre& timbre, double duration)
        : timbre_(timbre),
          duration_(duration),
          decayFactor_(timbre.decay > 0.0 ? std::exp(-1.0 / (timbre.decay * kRate)) : 1.0) {}

    double Next(double seconds) {
        const double rise = timbre_.attack > 0.0 ? std::min(1.0, seconds / timbre_.attack) : 1.0;
        // The decay starts only after the attack, one multiplication per sample. After `decay`
        // seconds of it, fall_ is down to about 0.37. A decay of 0 makes the factor 1, so the
        // level holds.
        if (seconds > timbre_.attack) fall_ *= decayFactor_;
        const double fade = timbre_.release > 0.0 ? std::clamp((duration_ - seconds) / timbre_.release, 0.0, 1.0) : 1.0;
        return rise * fall_ * fade;
    }

private:
    const Timbre& timbre_;
    double duration_;
    double decayFactor_;
    double fall_ = 1.0;
};

void MixTone(const Tone& tone, uint64_t seed, std::vector<double>& mix) {
    const auto first = static_cast<std::size_t>(std::lround(tone.start * kRate));
    const auto count = static_cast<std::size_t>(std::lround(tone.duration * kRate));
    Oscillator oscillator(tone, count, seed);
    Filter filter(tone.timbre, count);
    Envelope envelope(tone.timbre, tone.duration);
    const double gain = tone.timbre.gain;
    // Start and count are rounded separately and can overshoot the buffer by a sample: a start and
    // duration of 10.5 samples each round to 11 + 11 = 22, while the mix holds 21. The second
    // condition drops the excess.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        // Counted from the tone's own start, so envelope and vibrato begin afresh with each note.
        const double seconds = static_cast<double>(i) / kRate;
        mix[first + i] += gain * envelope.Next(seconds) * filter.Next(oscillator.Next(seconds));
    }
}

std::vector<int16_t> Normalised(const std::vector<double>& mix, double level) {
    double peak = 0.0;
    for (double sample : mix) peak = std::max(peak, std::abs(sample));
    if (peak < kSilence) throw RecipeError{"", "renders silence"};
    // Brings the loudest sample to level times full scale, whether the mix has to shrink or grow.
    // A peak of 2 with level 0.8 scales by 0.4 of full scale. As level is at most 1, no sample
    // passes kFullScale.
    const double scale = level / peak * AudioClip::kFullScale;
    std::vector<int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](double sample) { return static_cast<int16_t>(std::lround(sample * scale)); });
    return samples;
}

}  // namespace

AudioClip SoundSynth::Render(std::string name, const json& recipe) {
    const ObjectReader r(recipe, "", {&kRecipeKeys});
    if (!r.Has("layers") && !r.Has("voices")) throw RecipeError{"", "needs \"layers\" or \"voices\""};
    std::vector<Tone> tones;
    // Layers go into the list before voices, and the order counts: a tone's index feeds its noise
    // seed, so reordering them changes how noise sounds.
    const double layersEnd = ReadLayers(r, tones);
    const double length = std::max(layersEnd, ReadVoices(r, tones));
    // Each start and duration is limited on its own, but their sum and a voice's repeats are not,
    // so the total is checked here, before the buffer is allocated.
    if (length > kMaxSeconds) throw RecipeError{"", "lasts " + Text(length) + " s, more than " + Text(kMaxSeconds)};
    const double level = r.Number("level", 0.8, 0.01, 1.0);
    const auto seed = static_cast<uint64_t>(r.Integer("seed", 1, 0, 1 << 30));

    std::vector<double> mix(static_cast<std::size_t>(std::lround(length * kRate)), 0.0);
    // Gives each tone its own noise seed: with seed 1 the third tone gets 1000005. The wide
    // spacing keeps nearby recipe seeds from sharing tone seeds unless a recipe has over a million
    // tones.
    for (std::size_t i = 0; i < tones.size(); ++i) MixTone(tones[i], seed * 1000003u + i, mix);

    AudioClip clip;
    clip.name = std::move(name);
    clip.samples = Normalised(mix, level);
    return clip;
}

}  // namespace engine
