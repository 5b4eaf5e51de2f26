#pragma once

#include "platform/common/Mixer.h"
#include "platform/common/SpeakerMix.h"

#include <cstdint>
#include <span>

namespace platform {

// The speakers' mix without a device: the same channels and limiter the
// sound device plays through, rendered when asked, for a recording of a
// run. A clip must outlive its play, as on the device.
class RenderedMixer final : public Mixer {
public:
    void EnsureChannels(int count) override { mix_.channels().EnsureChannels(count); }
    // A clip at another rate than the mix's stays silent.
    void Play(int channel, const engine::AudioClip& clip, bool loop) override;
    void Halt(int channel) override { mix_.channels().Halt(channel); }
    void Pause(int channel) override { mix_.channels().Pause(channel); }
    void Resume(int channel) override { mix_.channels().Resume(channel); }
    bool IsSounding(int channel) const override { return mix_.channels().IsSounding(channel); }
    void SetVolume(int channel, float volume) override { mix_.channels().SetVolume(channel, volume); }

    void Render(std::span<int16_t> out) { mix_.Render(out); }

private:
    SpeakerMix mix_{engine::AudioClip::kSampleRate};
};

}  // namespace platform
