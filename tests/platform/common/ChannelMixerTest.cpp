#include "platform/common/ChannelMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

using platform::ChannelMixer;

namespace {

const std::vector<int16_t> kRamp = {100, 200, 300, 400, 500, 600};
const std::vector<int16_t> kLoud = {30000, -30000, 20000};
const std::vector<int16_t> kFullScale = {32767, -32768};
const std::vector<int16_t> kShort = {7, 8, 9};

// A change to the channels, then the samples the next Mix must give.
struct Step {
    std::function<void(ChannelMixer&)> change;
    std::vector<int16_t> expected;
};

struct MixCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<bool> soundingAfter;  // channel 0, 1
};

// A failing case names itself, not its bytes.
void PrintTo(const MixCase& mixCase, std::ostream* out) { *out << mixCase.name; }

void Nothing(ChannelMixer&) {}

std::vector<MixCase> Cases() {
    return {
        {"FullVolumePlaysTheClipAsItIs",
         {{[](ChannelMixer& m) { m.Play(0, kFullScale, false); }, {32767, -32768, 0}}},
         {false, false}},
        {"VolumeScalesEverySample",
         {{[](ChannelMixer& m) {
               m.SetVolume(0, 0.5f);
               m.Play(0, kRamp, false);
           },
           {50, 100, 150}},
          {[](ChannelMixer& m) { m.SetVolume(0, 0.0f); }, {0, 0, 0}}},
         {false, false}},
        {"VolumeOutsideZeroToOneIsClamped",
         {{[](ChannelMixer& m) {
               m.SetVolume(0, 4.0f);
               m.SetVolume(1, -1.0f);
               m.Play(0, kRamp, false);
               m.Play(1, kLoud, false);
           },
           {100, 200}}},
         {true, true}},
        {"ASumBeyondFullScaleIsHeldThere",
         {{[](ChannelMixer& m) {
               m.Play(0, kLoud, false);
               m.Play(1, kLoud, false);
           },
           {32767, -32768, 32767, 0}}},
         {false, false}},
        {"ALoopWrapsAcrossTheBufferBoundary",
         {{[](ChannelMixer& m) { m.Play(0, kShort, true); }, {7, 8}},
          {Nothing, {9, 7}},
          {Nothing, {8, 9, 7, 8, 9, 7, 8}}},
         {true, false}},
        {"AOneShotEndingMidBufferLeavesSilenceAfter",
         {{[](ChannelMixer& m) { m.Play(0, kShort, false); }, {7, 8}}, {Nothing, {9, 0, 0}}, {Nothing, {0}}},
         {false, false}},
        {"APausedChannelAddsNothingAndGoesOnWhereItWas",
         {{[](ChannelMixer& m) {
               m.Play(0, kRamp, false);
               m.Play(1, kShort, true);
           },
           {107, 208}},
          {[](ChannelMixer& m) { m.Pause(0); }, {9, 7}},
          {[](ChannelMixer& m) { m.Resume(0); }, {308, 409}}},
         {true, true}},
        {"PlayingAgainRestartsFromTheBeginningAndEndsAPause",
         {{[](ChannelMixer& m) { m.Play(0, kRamp, false); }, {100, 200, 300}},
          {[](ChannelMixer& m) {
               m.Pause(0);
               m.Play(0, kRamp, false);
           },
           {100, 200}}},
         {true, false}},
        {"AHaltedChannelIsSilentAndResumeDoesNotWakeIt",
         {{[](ChannelMixer& m) { m.Play(0, kRamp, true); }, {100}},
          {[](ChannelMixer& m) {
               m.Halt(0);
               m.Resume(0);
           },
           {0, 0}}},
         {false, false}},
        {"AnEmptyClipNeverSounds",
         {{[](ChannelMixer& m) { m.Play(0, std::span<const int16_t>{}, true); }, {0, 0}}},
         {false, false}},
        {"ChannelsThatDoNotExistAreIgnored",
         {{[](ChannelMixer& m) {
               m.Play(2, kRamp, false);
               m.Play(-1, kRamp, false);
           },
           {0}}},
         {false, false}},
    };
}

class ChannelMixerCases : public ::testing::TestWithParam<MixCase> {};

// The channels' bookkeeping, sample by sample, with cuts left hard so each
// step shows exactly what the channel holds (the fade has tests of its own).
TEST_P(ChannelMixerCases, MixesWhatTheChannelsHold) {
    ChannelMixer mixer(0);
    mixer.EnsureChannels(2);
    for (std::size_t step = 0; step < GetParam().steps.size(); ++step) {
        const Step& next = GetParam().steps[step];
        next.change(mixer);
        std::vector<int16_t> out(next.expected.size(), -1);
        mixer.Mix(out);
        EXPECT_EQ(out, next.expected) << "step " << step;
    }
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_EQ(mixer.IsSounding(channel), GetParam().soundingAfter[static_cast<std::size_t>(channel)])
            << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChannelMixerCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MixCase>& mixCase) { return mixCase.param.name; });

// A device buffer is longer than the block the mixer sums at a time: the
// clip goes on seamlessly from one block to the next.
TEST(ChannelMixer, ABufferLongerThanOneBlockPlaysEverySampleOnce) {
    std::vector<int16_t> clip(1500);
    for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<int16_t>(i);
    ChannelMixer mixer;
    mixer.EnsureChannels(1);
    mixer.Play(0, clip, true);
    std::vector<int16_t> out(1024);
    mixer.Mix(out);
    EXPECT_EQ(out, std::vector<int16_t>(clip.begin(), clip.begin() + 1024));
    mixer.Mix(out);
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], clip[(1024 + i) % clip.size()]) << "sample " << i;
    }
}

// Growing the channels keeps what the old ones play.
TEST(ChannelMixer, MoreChannelsLeaveTheSoundingOnesAsTheyWere) {
    ChannelMixer mixer;
    mixer.EnsureChannels(1);
    mixer.Play(0, kRamp, false);
    std::vector<int16_t> out(2);
    mixer.Mix(out);
    mixer.EnsureChannels(40);
    mixer.EnsureChannels(3);
    EXPECT_EQ(mixer.channelCount(), 40);
    mixer.Mix(out);
    EXPECT_EQ(out, (std::vector<int16_t>{300, 400}));
}

}  // namespace

// A full-scale sine of 100 samples a period: its own largest step, and a
// bound for a cut that fades (the old voice and the new one moving at once,
// plus the fade's own slope). A hard cut at the peak steps by full scale.
constexpr std::size_t kPeriod = 100;
constexpr std::size_t kPeak = kPeriod / 4;

std::vector<int16_t> FullScaleSine(std::size_t periods) {
    std::vector<int16_t> sine(kPeriod * periods);
    for (std::size_t i = 0; i < sine.size(); ++i) {
        const double phase = 2.0 * 3.14159265358979 * static_cast<double>(i) / static_cast<double>(kPeriod);
        sine[i] = static_cast<int16_t>(std::lround(32767.0 * std::sin(phase)));
    }
    return sine;
}

int LargestStep(int16_t before, const std::vector<int16_t>& samples) {
    int largest = std::abs(samples.front() - before);
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

const int kSineStep = static_cast<int>(std::ceil(32767.0 * 2.0 * 3.14159265358979 / kPeriod));
const int kFadedCutStep = 2 * kSineStep + static_cast<int>(32767 / ChannelMixer::kFadeSamples) + 2;

struct CutCase {
    std::string name;
    std::function<void(ChannelMixer&, const std::vector<int16_t>& sine)> cut;
    bool soundingAfter;
    bool silentAfterFade;  // nothing new plays once the fade is over
};

void PrintTo(const CutCase& cutCase, std::ostream* out) { *out << cutCase.name; }

std::vector<CutCase> CutCases() {
    return {
        {"PlayedAgain", [](ChannelMixer& m, const std::vector<int16_t>& sine) { m.Play(0, sine, false); }, true, false},
        {"ReplacedByAnotherClip", [](ChannelMixer& m, const std::vector<int16_t>&) { m.Play(0, kRamp, true); }, true,
         false},
        {"Halted", [](ChannelMixer& m, const std::vector<int16_t>&) { m.Halt(0); }, false, true},
        {"Paused", [](ChannelMixer& m, const std::vector<int16_t>&) { m.Pause(0); }, false, true},
        {"HaltedTwiceInOneBuffer",
         [](ChannelMixer& m, const std::vector<int16_t>& sine) {
             m.Halt(0);
             m.Play(0, sine, false);
             m.Halt(0);
         },
         false, true},
    };
}

class ChannelMixerCuts : public ::testing::TestWithParam<CutCase> {};

// A sounding voice cut at a full-scale peak, however it is cut, leaves the
// output without a step, and is gone within the fade's 5 ms; the channel
// says at once that the old voice is over.
TEST_P(ChannelMixerCuts, AVoiceCutAtItsPeakFadesOutWithoutAStep) {
    const std::vector<int16_t> sine = FullScaleSine(20);
    ChannelMixer mixer;
    mixer.EnsureChannels(1);
    mixer.Play(0, sine, true);
    std::vector<int16_t> before(kPeak + 1);
    mixer.Mix(before);
    ASSERT_EQ(before.back(), 32767);
    GetParam().cut(mixer, sine);
    EXPECT_EQ(mixer.IsSounding(0), GetParam().soundingAfter);
    std::vector<int16_t> after(2 * ChannelMixer::kFadeSamples);
    mixer.Mix(after);
    EXPECT_LE(LargestStep(before.back(), after), kFadedCutStep);
    if (GetParam().silentAfterFade) {
        const std::vector<int16_t> rest(after.begin() + ChannelMixer::kFadeSamples, after.end());
        EXPECT_EQ(rest, std::vector<int16_t>(rest.size(), 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, ChannelMixerCuts, ::testing::ValuesIn(CutCases()),
                         [](const ::testing::TestParamInfo<CutCase>& cutCase) { return cutCase.param.name; });

// The fade plays from a copy: the clip may go as soon as its channel is halted.
TEST(ChannelMixer, TheFadeOfAHaltedVoiceNeedsNotItsSamples) {
    std::vector<int16_t> kept = FullScaleSine(4);
    std::vector<int16_t> dropped = kept;
    ChannelMixer keeping, dropping;
    for (ChannelMixer* mixer : {&keeping, &dropping}) mixer->EnsureChannels(1);
    keeping.Play(0, kept, false);
    dropping.Play(0, dropped, false);
    std::vector<int16_t> start(kPeak), keptOut(ChannelMixer::kFadeSamples), droppedOut(ChannelMixer::kFadeSamples);
    keeping.Mix(start);
    dropping.Mix(start);
    keeping.Halt(0);
    dropping.Halt(0);
    std::fill(dropped.begin(), dropped.end(), int16_t{-32768});
    keeping.Mix(keptOut);
    dropping.Mix(droppedOut);
    EXPECT_EQ(droppedOut, keptOut);
    EXPECT_GT(*std::max_element(keptOut.begin(), keptOut.end()), 16000) << "the fade starts near the peak";
}

// A resumed voice and a new volume come in along the fade too.
TEST(ChannelMixer, AResumeAndAVolumeChangeGlideRatherThanStep) {
    const std::vector<int16_t> level(4000, 20000);
    ChannelMixer mixer;
    mixer.EnsureChannels(1);
    mixer.Play(0, level, true);
    std::vector<int16_t> out(10);
    mixer.Mix(out);
    mixer.Pause(0);
    mixer.Mix(out = std::vector<int16_t>(ChannelMixer::kFadeSamples + 10));
    ASSERT_EQ(out.back(), 0);
    mixer.Resume(0);
    std::vector<int16_t> resumed(ChannelMixer::kFadeSamples + 10);
    mixer.Mix(resumed);
    const int glideStep = static_cast<int>(20000 / ChannelMixer::kFadeSamples) + 2;
    EXPECT_LE(LargestStep(0, resumed), glideStep);
    EXPECT_EQ(resumed.back(), 20000);
    mixer.SetVolume(0, 0.0f);
    std::vector<int16_t> quietened(ChannelMixer::kFadeSamples + 10);
    mixer.Mix(quietened);
    EXPECT_LE(LargestStep(20000, quietened), glideStep);
    EXPECT_EQ(quietened.back(), 0);
}
