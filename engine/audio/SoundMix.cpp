/*
 * Turns a recipe's tones into 16-bit samples. Mix takes the tones in order from next_, and MixTone
 * adds each to a shared buffer of doubles: an oscillator makes the wave, a filter shapes it and an
 * envelope scales it, all moved on one sample at a time. Finish mixes what is left, then scales
 * the whole buffer so its loudest sample meets the recipe's level. Scaling waits until the end
 * because the peak is not known before the last tone is in.
 */
#include "engine/audio/SoundMix.h"

#include "engine/audio/RecipeError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {

namespace {

using Timbre = SoundRecipe::Timbre;
using Tone = SoundRecipe::Tone;
using Wave = SoundRecipe::Wave;

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSilence = 1e-6;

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
    // The | 1 keeps the state from being zero, where xorshift would stay for good.
    explicit Noise(uint64_t seed) : state_(SplitMix(seed) | 1) {}
    double Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // The shift leaves 53 bits, 0 to 2^53 - 1; divided by 2^52 and less 1 that is -1 to just
        // under 1.
        const uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11;
        return static_cast<double>(bits) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    uint64_t state_;
};

// Smooths the jump of a square or saw wave to keep it from aliasing.
double PolyBlep(double phase, double step) {
    // Right after a jump the correction rises from -1 to 0, and right before one from 0 to 1, so a
    // square's 1 and -1 both meet at 0 on the edge.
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
    // From 220 to 440 over 100 samples gives 2^(1/100), about 1.00696. A from of 0, as for noise
    // or an unset lowpass, would break the division, so it gives 1.
    return from > 0.0 && count > 0 ? std::exp(std::log(to / from) / static_cast<double>(count)) : 1.0;
}

class Oscillator {
public:
    Oscillator(const Tone& tone, std::size_t count, uint64_t seed)
        : timbre_(tone.timbre), freq_(tone.freq), sweep_(SweepFactor(tone.freq, tone.freqEnd, count)), noise_(seed) {}

    double Next(double seconds) {
        if (timbre_.wave == Wave::Noise) return noise_.Next();
        double freq = freq_;
        if (timbre_.vibratoDepth > 0.0) {
            freq *= 1.0 + timbre_.vibratoDepth * std::sin(kTwoPi * timbre_.vibratoRate * seconds);
        }
        freq_ *= sweep_;
        // Vibrato or a bend can push freq past half the sample rate; the cap keeps a step at half
        // a turn at most, so one subtraction below is enough to wrap the phase.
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
                // The phase counted from the falling edge: with duty 0.25, phase 0.25 gives 1.0,
                // which wraps to 0.
                const double edge = phase_ + 1.0 - timbre_.duty;
                // Less than half high would sit off centre by 2 duty - 1.
                const double offset = 2.0 * timbre_.duty - 1.0;
                // With duty 0.25 the offset is -0.5, so the levels become 1.5 and -0.5, which
                // average 0 over a turn.
                return (phase_ < timbre_.duty ? 1.0 : -1.0) - offset + PolyBlep(phase_, step) -
                       PolyBlep(edge - std::floor(edge), step);
            }
            case Wave::Triangle: return 4.0 * std::abs(phase_ - 0.5) - 1.0;
            case Wave::Saw: return 2.0 * phase_ - 1.0 - PolyBlep(phase_, step);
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
            cutoff_ *= sweep_;
            // A swept cutoff changes slowly enough to refresh now and then.
            if ((++samples_ & 15u) == 0) lowCoefficient_ = Coefficient(cutoff_);
            low1_ += lowCoefficient_ * (x - low1_);
            low2_ += lowCoefficient_ * (low1_ - low2_);
            x = low2_;
        }
        if (timbre_.highpass > 0.0) {
            // highBase_ follows the slow part of the sound, and taking it away leaves the high
            // part.
            highBase_ += highCoefficient_ * (x - highBase_);
            x -= highBase_;
        }
        return x;
    }

private:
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

class Envelope {
public:
    Envelope(const Timbre& timbre, double duration)
        : timbre_(timbre),
          duration_(duration),
          decayFactor_(timbre.decay > 0.0 ? std::exp(-1.0 / (timbre.decay * kRate)) : 1.0) {}

    // Must be called once a sample in order, as fall_ shrinks with each call past the attack:
    // after decay seconds more it is at 1/e, about 0.37.
    double Next(double seconds) {
        const double rise = timbre_.attack > 0.0 ? std::min(1.0, seconds / timbre_.attack) : 1.0;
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
    // Start and duration round separately and can pass the end by a sample: 10.5 and 10.5 samples
    // make 11 + 11 = 22, while the length rounds to 21.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double seconds = static_cast<double>(i) / kRate;
        mix[first + i] += gain * envelope.Next(seconds) * filter.Next(oscillator.Next(seconds));
    }
}

std::vector<int16_t> Normalised(const std::vector<double>& mix, double level) {
    double peak = 0.0;
    for (double sample : mix) peak = std::max(peak, std::abs(sample));
    if (peak < kSilence) throw RecipeError{"", "renders silence"};
    const double scale = level / peak * AudioClip::kFullScale;
    std::vector<int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](double sample) { return static_cast<int16_t>(std::lround(sample * scale)); });
    return samples;
}

}  // namespace

SoundMix::SoundMix(std::string name, SoundRecipe recipe)
    : name_(std::move(name)),
      recipe_(std::move(recipe)),
      mix_(static_cast<std::size_t>(std::lround(recipe_.length * kRate)), 0.0) {}

void SoundMix::Mix(std::size_t samples) {
    std::size_t mixed = 0;
    do {
        if (done()) return;
        const Tone& tone = recipe_.tones[next_];
        // Each tone's noise depends on its index, not on how the work is divided into calls. Seed
        // 1 and tone 2 give 1000005.
        MixTone(tone, recipe_.seed * 1000003u + next_, mix_);
        mixed += static_cast<std::size_t>(std::lround(tone.duration * kRate));
        ++next_;
    } while (mixed < samples);
}

AudioClip SoundMix::Finish() {
    while (!done()) Mix(SIZE_MAX);
    AudioClip clip;
    clip.name = std::move(name_);
    clip.samples = Normalised(mix_, recipe_.level);
    return clip;
}

}  // namespace engine
