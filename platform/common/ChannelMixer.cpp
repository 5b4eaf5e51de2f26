#include "platform/common/ChannelMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

ChannelMixer::ChannelMixer(std::size_t fadeSamples) : fadeSamples_(std::min(fadeSamples, kFadeSamples)) {}

void ChannelMixer::EnsureChannels(int count) {
    if (count > static_cast<int>(channels_.size())) channels_.resize(static_cast<std::size_t>(count));
}

void ChannelMixer::Play(int channel, std::span<const int16_t> samples, bool loop) {
    Channel* found = Find(channel);
    if (!found) return;
    CutOff(*found);
    found->samples = samples;
    found->position = 0;
    found->loop = loop;
    found->playing = !samples.empty();
    found->paused = false;
    found->gain = found->targetGain;
    found->fadeIn = 0;
}

void ChannelMixer::Halt(int channel) {
    Channel* found = Find(channel);
    if (!found) return;
    CutOff(*found);
    found->playing = false;
    found->paused = false;
    found->samples = {};
}

void ChannelMixer::Pause(int channel) {
    Channel* found = Find(channel);
    if (!found || !found->playing || found->paused) return;
    CutOff(*found);
    found->paused = true;
}

void ChannelMixer::Resume(int channel) {
    Channel* found = Find(channel);
    if (!found || !found->paused) return;
    found->paused = false;
    found->fadeIn = fadeSamples_;
}

bool ChannelMixer::IsSounding(int channel) const {
    const Channel* found = Find(channel);
    return found && found->playing && !found->paused;
}

void ChannelMixer::SetVolume(int channel, float volume) {
    Channel* found = Find(channel);
    if (!found) return;
    found->targetGain = std::clamp(volume, 0.0f, 1.0f);
    // Only a sounding voice glides to its new volume; a silent one has nothing to step.
    if (fadeSamples_ == 0 || !found->playing || found->paused) found->gain = found->targetGain;
}

void ChannelMixer::MixInto(std::span<float> sum) {
    for (Channel& channel : channels_) {
        AddTail(channel, sum);
        if (channel.playing && !channel.paused) AddVoice(channel, sum);
    }
}

void ChannelMixer::Mix(std::span<int16_t> out) {
    std::array<float, kBlockSamples> block{};
    for (std::size_t start = 0; start < out.size(); start += kBlockSamples) {
        const std::span<float> sum(block.data(), std::min(kBlockSamples, out.size() - start));
        std::fill(sum.begin(), sum.end(), 0.0f);
        MixInto(sum);
        std::transform(sum.begin(), sum.end(), out.begin() + static_cast<std::ptrdiff_t>(start), [](float value) {
            const float held = std::clamp(value, static_cast<float>(std::numeric_limits<int16_t>::min()),
                                          static_cast<float>(std::numeric_limits<int16_t>::max()));
            return static_cast<int16_t>(std::lround(held));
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

// Copies the sounding voice's next samples into the channel's tail, faded
// out along a straight line and added to what is left of an earlier tail,
// so the voice can go at once and its samples need not outlive it.
void ChannelMixer::CutOff(Channel& channel) const {
    if (!channel.playing || channel.paused || fadeSamples_ == 0) return;
    const float level =
        channel.gain * (1.0f - static_cast<float>(channel.fadeIn) / static_cast<float>(fadeSamples_ + 1));
    std::size_t position = channel.position;
    bool voiceLeft = true;
    for (std::size_t i = 0; i < fadeSamples_; ++i) {
        // Reads at or after the slot it writes, so the old tail is read before it is overwritten.
        const std::size_t earlier = channel.tailPosition + i;
        float value = earlier < channel.tailLength ? channel.tail[earlier] : 0.0f;
        if (voiceLeft) {
            const float fade = 1.0f - static_cast<float>(i + 1) / static_cast<float>(fadeSamples_ + 1);
            value += static_cast<float>(channel.samples[position]) * level * fade;
            if (++position == channel.samples.size()) {
                position = 0;
                voiceLeft = channel.loop;
            }
        }
        channel.tail[i] = value;
    }
    channel.tailLength = fadeSamples_;
    channel.tailPosition = 0;
}

// The voice's level for its next sample: a new volume glides in over the
// fade's length, and so does a resumed voice.
float ChannelMixer::NextGain(Channel& channel) const {
    if (channel.gain != channel.targetGain) {
        const float step = 1.0f / static_cast<float>(fadeSamples_);
        channel.gain = channel.gain < channel.targetGain ? std::min(channel.gain + step, channel.targetGain)
                                                         : std::max(channel.gain - step, channel.targetGain);
    }
    if (channel.fadeIn == 0) return channel.gain;
    const float rising = 1.0f - static_cast<float>(channel.fadeIn) / static_cast<float>(fadeSamples_ + 1);
    --channel.fadeIn;
    return channel.gain * rising;
}

// Adds the voice's next samples to the sum, wrapping a loop to its start
// and ending a one-shot at its last sample.
void ChannelMixer::AddVoice(Channel& channel, std::span<float> sum) const {
    std::size_t written = 0;
    while (written < sum.size() && channel.playing) {
        const std::size_t count = std::min(sum.size() - written, channel.samples.size() - channel.position);
        for (std::size_t i = 0; i < count; ++i) {
            sum[written + i] += static_cast<float>(channel.samples[channel.position + i]) * NextGain(channel);
        }
        written += count;
        channel.position += count;
        if (channel.position < channel.samples.size()) continue;
        channel.position = 0;
        channel.playing = channel.loop;
    }
}

void ChannelMixer::AddTail(Channel& channel, std::span<float> sum) {
    const std::size_t count = std::min(sum.size(), channel.tailLength - channel.tailPosition);
    for (std::size_t i = 0; i < count; ++i) sum[i] += channel.tail[channel.tailPosition + i];
    channel.tailPosition += count;
}

}  // namespace platform
