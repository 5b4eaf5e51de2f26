#pragma once

#include "engine/audio/AudioBackend.h"
#include "platform/common/Mixer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

// The engine's audio on mixer channels: every registered source has a
// channel of its own for its main voice (so a cue restarts rather than
// overlaps itself), one-shots share a small pool, and the music source
// moves to a channel kept for it. Whether a source sounds is asked of the
// mixer, never kept by a clock here.
class MixerAudioBackend final : public engine::AudioBackend {
public:
    static constexpr int kMusicChannel = 0;
    static constexpr int kOneShotChannels = 8;
    static constexpr int kFirstSourceChannel = 1 + kOneShotChannels;

    // The platform may share the mixer, to pause the whole device.
    explicit MixerAudioBackend(std::shared_ptr<Mixer> mixer);
    // Halts every channel: the mixer may outlive the clips its sources played.
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    int RegisterSource() override;
    void ReleaseSource(int source) override;
    void Play(int source, const engine::AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(int source, const engine::AudioClip& clip, float volume) override;
    void Stop(int source) override;
    void Pause(int source) override;
    void Resume(int source) override;
    bool IsPlaying(int source) const override;
    void SetVolume(int source, float volume) override;
    // Call before the music plays: the voice on the source's old channel ends.
    void SetMusicSource(int source) override;
    void Advance(double) override {}

    // The channel of the source's main voice; -1 for an unknown source.
    int ChannelOf(int source) const;

private:
    struct OneShotChannel {
        int owner = 0;  // the source whose one-shot it holds; 0 none
        bool paused = false;
        uint64_t started = 0;
    };

    int* FindChannel(int source);
    int AcquireChannel();
    void FreeChannel(int channel);
    int OneShotChannelFor(int source);
    template <class Action> void ForEachOneShotOf(int source, Action action);

    std::shared_ptr<Mixer> mixer_;
    std::unordered_map<int, int> channels_;  // source -> main channel
    std::vector<int> freeChannels_;
    std::array<OneShotChannel, kOneShotChannels> oneShots_{};
    int nextSource_ = 1;
    int nextChannel_ = kFirstSourceChannel;
    int channelCount_ = 0;
    int musicSource_ = 0;
    uint64_t oneShotsStarted_ = 0;
};

}  // namespace platform
