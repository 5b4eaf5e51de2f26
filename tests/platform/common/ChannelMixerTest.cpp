#include "platform/common/ChannelMixer.h"

#include <gtest/gtest.h>

#include <cstdint>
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
