#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Numbered channels summed into one mono stream of 16-bit samples at the
// clips' own rate. A channel plays straight from the samples it is given,
// so they must stay alive until the channel is halted, replayed or gone.
// Mix allocates nothing; only EnsureChannels does.
class ChannelMixer {
public:
    // Channels 0 .. count-1 exist afterwards; never fewer than before.
    void EnsureChannels(int count);
    int channelCount() const { return static_cast<int>(channels_.size()); }
    // From the first sample, replacing what the channel played and any pause.
    // No samples: the channel is silent.
    void Play(int channel, std::span<const int16_t> samples, bool loop);
    void Halt(int channel);
    // Holds a playing channel where it is, until Resume.
    void Pause(int channel);
    void Resume(int channel);
    // Started, not finished, not paused.
    bool IsSounding(int channel) const;
    // Clamped to 0..1.
    void SetVolume(int channel, float volume);

    // The next samples of every sounding channel, scaled by its volume and
    // summed, held at full scale where the sum goes beyond it.
    void Mix(std::span<int16_t> out);

private:
    struct Channel {
        std::span<const int16_t> samples;
        std::size_t position = 0;
        int32_t gain = kUnitGain;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };
    static constexpr int kGainBits = 15;
    static constexpr int32_t kUnitGain = 1 << kGainBits;
    // Samples summed at a time, in a sum on the stack.
    static constexpr std::size_t kBlockSamples = 256;

    Channel* Find(int channel);
    const Channel* Find(int channel) const;
    static void Accumulate(Channel& channel, std::span<int32_t> sum);

    std::vector<Channel> channels_;
};

}  // namespace platform
