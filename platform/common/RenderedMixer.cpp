/*
 * Passes a clip's samples on, or an empty span for a foreign rate, since nothing here resamples.
 */
#include "platform/common/RenderedMixer.h"

namespace platform {

void RenderedMixer::Play(int channel, const engine::AudioClip& clip, bool loop) {
    const bool playable = clip.sampleRate == engine::AudioClip::kSampleRate;
    mix_.channels().Play(channel, playable ? std::span<const int16_t>(clip.samples) : std::span<const int16_t>(), loop);
}

}  // namespace platform
