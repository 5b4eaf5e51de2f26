/*
 * Mixes numbered channels into 16-bit output in integer arithmetic. Each channel walks its own
 * position through samples it does not own; Mix adds the sounding ones into a 32-bit sum, a block
 * at a time, and clamps the result. A call for a channel that does not exist does nothing, so
 * EnsureChannels comes first. Nothing here locks, so callers on several threads must keep their
 * calls apart.
 */
#include "platform/sdl/ChannelMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform {

void ChannelMixer::EnsureChannels(int count) {
    // Existing channels keep their state; new ones start silent at unit gain.
    if (count > static_cast<int>(channels_.size())) channels_.resize(static_cast<std::size_t>(count));
}

void ChannelMixer::Play(int channel, std::span<const int16_t> samples, bool loop) {
    Channel* found = Find(channel);
    if (!found) return;
    // The gain is left alone, so a volume set earlier holds for the new samples.
    found->samples = samples;
    found->position = 0;
    found->loop = loop;
    found->playing = !samples.empty();
    found->paused = false;
}

void ChannelMixer::Halt(int channel) {
    Channel* found = Find(channel);
    if (!found) return;
    found->playing = false;
    found->paused = false;
    found->samples = {};
}

void ChannelMixer::Pause(int channel) {
    Channel* found = Find(channel);
    if (found && found->playing) found->paused = true;
}

void ChannelMixer::Resume(int channel) {
    if (Channel* found = Find(channel)) found->paused = false;
}

bool ChannelMixer::IsSounding(int channel) const {
    const Channel* found = Find(channel);
    return found && found->playing && !found->paused;
}

void ChannelMixer::SetVolume(int channel, float volume) {
    Channel* found = Find(channel);
    if (!found) return;
    // Fixed point with 15 fraction bits: 0.5 becomes 16384, 1 becomes 32768.
    found->gain = static_cast<int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(kUnitGain)));
}

void ChannelMixer::Mix(std::span<int16_t> out) {
    std::array<int32_t, kBlockSamples> block{};
    for (std::size_t start = 0; start < out.size(); start += kBlockSamples) {
        const std::span<int32_t> sum(block.data(), std::min(kBlockSamples, out.size() - start));
        std::fill(sum.begin(), sum.end(), 0);
        for (Channel& channel : channels_) {
            if (channel.playing && !channel.paused) Accumulate(channel, sum);
        }
        // Two channels at 32767 sum to 65534, which 16 bits cannot hold; it is cut to 32767.
        std::transform(sum.begin(), sum.end(), out.begin() + static_cast<std::ptrdiff_t>(start), [](int32_t value) {
            return static_cast<int16_t>(
                std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
        });
    }
}

ChannelMixer::Channel* ChannelMixer::Find(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
    return &channels_[static_cast<std::size_t>(channel)];
}

const ChannelMixer::Channel* ChannelMixer::Find(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
    return &channels_[static_cast<std::size_t>(channel)];
}

// Adds the channel's next samples to the sum, wrapping a loop to its start
// and ending a one-shot at its last sample.
void ChannelMixer::Accumulate(Channel& channel, std::span<int32_t> sum) {
    std::size_t written = 0;
    // A loop shorter than the block goes round within it: 100 samples fill 256 as 100, 100 and 56.
    // Play never marks an empty span as playing, without which an empty loop would spin here
    // forever.
    while (written < sum.size() && channel.playing) {
        const std::size_t count = std::min(sum.size() - written, channel.samples.size() - channel.position);
        for (std::size_t i = 0; i < count; ++i) {
            // The product is at most 2^30 in size, so it fits 32 bits; a sample of 1000 at gain
            // 16384 adds 500.
            sum[written + i] += (channel.samples[channel.position + i] * channel.gain) >> kGainBits;
        }
        written += count;
        channel.position += count;
        if (channel.position < channel.samples.size()) continue;
        channel.position = 0;
        channel.playing = channel.loop;
    }
}

}  // namespace platform
