#include "platform/common/PeakLimiter.h"
#include "platform/common/SpeakerMix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using platform::PeakLimiter;
using platform::SpeakerMix;

namespace {

constexpr float kCeiling = 10000.0f;
constexpr float kRate = 44100.0f;
constexpr float kRelease = 0.08f * kRate;
constexpr double kPi = 3.14159265358979;
// -1 dBFS in 16-bit sample units.
const int kMinusOneDbfs = static_cast<int>(32768.0 * std::pow(10.0, -1.0 / 20.0));

std::vector<float> Sine(float amplitude, double hertz, std::size_t count) {
    std::vector<float> sine(count);
    for (std::size_t i = 0; i < count; ++i) {
        sine[i] = amplitude * static_cast<float>(std::sin(2.0 * kPi * hertz * static_cast<double>(i) / kRate));
    }
    return sine;
}

float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Under the ceiling nothing changes but the time: every sample comes out
// as it went in, the look-ahead later.
TEST(PeakLimiter, AVoiceUnderTheCeilingPassesUntouchedOnlyLater) {
    const std::vector<float> in = Sine(kCeiling * 0.9f, 440.0, 2000);
    std::vector<float> out = in;
    PeakLimiter limiter(kCeiling, kRelease);
    limiter.Process(out);
    constexpr std::size_t kLate = PeakLimiter::kLookAheadSamples - 1;
    for (std::size_t i = 0; i < kLate; ++i) ASSERT_EQ(out[i], 0.0f) << "sample " << i;
    for (std::size_t i = kLate; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - kLate]) << "sample " << i;
}

struct LoudCase {
    const char* name;
    std::vector<float> input;
};

std::vector<LoudCase> LoudCases() {
    std::vector<float> click(3000, 0.0f);
    click[1000] = 8.0f * kCeiling;
    std::vector<float> burst = Sine(kCeiling * 0.5f, 200.0, 6000);
    for (std::size_t i = 2000; i < 2400; ++i) burst[i] += 3.0f * kCeiling * ((i / 20) % 2 ? 1.0f : -1.0f);
    return {{"ALoneSpike", click},
            {"ASquareBurstOverMusic", burst},
            {"ASteadyLoudSine", Sine(4.0f * kCeiling, 90.0, 20000)}};
}

// However loud and sudden the input, nothing leaves above the ceiling, and
// what leaves is still loud: limited, not muted.
TEST(PeakLimiter, NothingLoudLeavesAboveTheCeiling) {
    for (const LoudCase& loud : LoudCases()) {
        std::vector<float> out = loud.input;
        out.resize(out.size() + PeakLimiter::kLookAheadSamples, 0.0f);
        PeakLimiter limiter(kCeiling, kRelease);
        limiter.Process(out);
        EXPECT_LE(Peak(out, 0, out.size()), kCeiling * 1.0001f) << loud.name;
        EXPECT_GT(Peak(out, 0, out.size()), kCeiling * 0.5f) << loud.name;
    }
}

// A steady loud tone settles to a steady level near the ceiling: its
// cycles' peaks do not rise and fall with the gain (no pumping).
TEST(PeakLimiter, ASteadyLoudToneIsHeldAtASteadyLevel) {
    constexpr double kHertz = 100.0;
    std::vector<float> out = Sine(3.0f * kCeiling, kHertz, static_cast<std::size_t>(kRate));
    PeakLimiter limiter(kCeiling, kRelease);
    limiter.Process(out);
    const auto cycle = static_cast<std::size_t>(kRate / kHertz);
    float lowest = kCeiling, highest = 0.0f;
    for (std::size_t start = out.size() / 2; start + cycle <= out.size(); start += cycle) {
        const float peak = Peak(out, start, start + cycle);
        lowest = std::min(lowest, peak);
        highest = std::max(highest, peak);
    }
    EXPECT_GT(lowest, 0.95f * kCeiling);
    EXPECT_LT(highest - lowest, 0.01f * kCeiling);
}

// After a shot the quiet music comes back to its own level within a few
// tenths of a second rather than staying ducked.
TEST(PeakLimiter, TheGainComesBackAfterALoudMoment) {
    std::vector<float> out = Sine(kCeiling * 0.3f, 300.0, static_cast<std::size_t>(kRate));
    for (std::size_t i = 1000; i < 1500; ++i) out[i] *= 10.0f;
    PeakLimiter limiter(kCeiling, kRelease);
    limiter.Process(out);
    const auto late = static_cast<std::size_t>(0.6f * kRate);
    EXPECT_GT(Peak(out, late, out.size()), 0.95f * 0.3f * kCeiling);
    EXPECT_LT(Peak(out, 1100, 1600), kCeiling * 1.0001f);
}

// The speakers' mix: eight full-scale voices at once, one a raw square,
// stay below -1 dBFS, yet loud.
TEST(SpeakerMix, AStackOfLoudVoicesStaysBelowMinusOneDbfs) {
    std::vector<std::vector<int16_t>> clips;
    for (int voice = 0; voice < 8; ++voice) {
        std::vector<int16_t> clip(static_cast<std::size_t>(kRate / 2));
        for (std::size_t i = 0; i < clip.size(); ++i) {
            const double phase = 2.0 * kPi * (110.0 + 70.0 * voice) * static_cast<double>(i) / kRate;
            const double wave = voice == 0 ? (std::sin(phase) >= 0.0 ? 1.0 : -1.0) : std::sin(phase);
            clip[i] = static_cast<int16_t>(std::lround(32767.0 * wave));
        }
        clips.push_back(std::move(clip));
    }
    SpeakerMix mix(static_cast<int>(kRate));
    mix.channels().EnsureChannels(8);
    for (int voice = 0; voice < 8; ++voice) mix.channels().Play(voice, clips[static_cast<std::size_t>(voice)], false);
    std::vector<int16_t> out(static_cast<std::size_t>(kRate / 2));
    mix.Render(out);
    int peak = 0;
    for (const int16_t sample : out) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_LT(peak, kMinusOneDbfs);
    EXPECT_GT(peak, kMinusOneDbfs * 9 / 10);
}

}  // namespace
