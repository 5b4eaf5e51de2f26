#pragma once

#include "platform/common/ChannelMixer.h"
#include "platform/common/PeakLimiter.h"

#include <cstdint>
#include <span>

namespace platform {

// What the speakers get: the channels summed, then the limiter on the sum,
// as 16-bit samples. The sound device's callback and a recording of a run
// both take their samples from here, so what is recorded is what is heard.
// Render allocates nothing.
class SpeakerMix {
public:
    // Every sample stays under this, a little below -1 dBFS so rounding to
    // 16 bits cannot reach it.
    static constexpr float kCeilingDbfs = -1.2f;
    // The limiter's gain comes back over about 80 ms: slow enough not to
    // pump with the music, quick enough that a shot does not duck what follows.
    static constexpr float kReleaseSeconds = 0.08f;

    explicit SpeakerMix(int sampleRate);

    ChannelMixer& channels() { return channels_; }
    const ChannelMixer& channels() const { return channels_; }
    void Render(std::span<int16_t> out);

private:
    static constexpr std::size_t kBlockSamples = 256;
    // A cut voice fades over 5 ms.
    static constexpr int kFadesPerSecond = 200;

    ChannelMixer channels_;
    PeakLimiter limiter_;
};

}  // namespace platform
