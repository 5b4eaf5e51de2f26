#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Numbered channels summed into one mono stream at the clips' own rate, in
// sample units (32767 is full scale). A channel plays straight from the
// samples it is given, so they must stay alive until the channel is halted,
// replayed or gone. A voice cut off while it sounds (replayed, halted,
// paused) is not dropped with a step: the next few milliseconds of it, copied
// when it is cut, fade out under whatever the channel plays next; a resumed
// voice and a new volume come in over the same time. To the game the cut is
// immediate: IsSounding is false at once. Mix allocates nothing; only
// EnsureChannels does.
class ChannelMixer {
public:
    // 5 ms at the clips' rate: short enough that a restart every tick never
    // overlaps itself by ear, long enough to hide the step.
    static constexpr std::size_t kFadeSamples = 220;

    // fadeSamples: 0 cuts at once, at most kFadeSamples.
    explicit ChannelMixer(std::size_t fadeSamples = kFadeSamples);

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

    // Adds the next samples of every channel, scaled by its volume, to `sum`.
    void MixInto(std::span<float> sum);
    // The next samples summed, held at full scale where the sum goes beyond it.
    void Mix(std::span<int16_t> out);

private:
    struct Channel {
        std::span<const int16_t> samples;
        std::size_t position = 0;
        float gain = 1.0f;
        float targetGain = 1.0f;
        // Samples left of the fade-in after a resume.
        std::size_t fadeIn = 0;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        // What was cut off, already faded and scaled, played from tailPosition.
        std::array<float, kFadeSamples> tail{};
        std::size_t tailLength = 0;
        std::size_t tailPosition = 0;
    };
    // Samples summed at a time, in a sum on the stack.
    static constexpr std::size_t kBlockSamples = 256;

    Channel* Find(int channel);
    const Channel* Find(int channel) const;
    void CutOff(Channel& channel) const;
    void AddVoice(Channel& channel, std::span<float> sum) const;
    float NextGain(Channel& channel) const;
    static void AddTail(Channel& channel, std::span<float> sum);

    std::size_t fadeSamples_;
    std::vector<Channel> channels_;
};

}  // namespace platform
