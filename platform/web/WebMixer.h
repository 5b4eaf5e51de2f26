#pragma once

#include "platform/common/Mixer.h"

#include <unordered_map>

namespace engine {
class ClipLibrary;
}

namespace platform {

// The mixer on the page's WebAudio: each channel a gain node, a clip an
// AudioBuffer made once from the engine's synthesized samples.
class WebMixer final : public Mixer {
public:
    // Hands every clip of the library to the page.
    void Prepare(const engine::ClipLibrary& clips);

    void EnsureChannels(int count) override;
    void Play(int channel, const engine::AudioClip& clip, bool loop) override;
    void Halt(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    bool IsSounding(int channel) const override;
    void SetVolume(int channel, float volume) override;

private:
    int ClipId(const engine::AudioClip& clip);

    std::unordered_map<const engine::AudioClip*, int> clipIds_;
};

}  // namespace platform
