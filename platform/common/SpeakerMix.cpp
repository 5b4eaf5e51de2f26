/*
 * Turns the channels' float sum into 16-bit samples, block by block: mix, limit, round.
 */
#include "platform/common/SpeakerMix.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Decibels to amplitude: 10^(-1.2 / 20) is about 0.871, so the ceiling lies near 87% of
// kFullScale.
float CeilingSampleUnits() { return engine::AudioClip::kFullScale * std::pow(10.0f, SpeakerMix::kCeilingDbfs / 20.0f); }

}  // namespace

// The channels take the fade's length in samples: 44100 / 200 gives 220.
SpeakerMix::SpeakerMix(int sampleRate)
    : channels_(static_cast<std::size_t>(sampleRate / kFadesPerSecond)),
      limiter_(CeilingSampleUnits(), kReleaseSeconds * static_cast<float>(sampleRate)) {}

void SpeakerMix::Render(std::span<int16_t> out) {
    std::array<float, kBlockSamples> block{};
    for (std::size_t start = 0; start < out.size(); start += kBlockSamples) {
        const std::span<float> sum(block.data(), std::min(kBlockSamples, out.size() - start));
        // The block is reused, so the last sum must go first.
        std::fill(sum.begin(), sum.end(), 0.0f);
        channels_.MixInto(sum);
        limiter_.Process(sum);
        std::transform(sum.begin(), sum.end(), out.begin() + static_cast<std::ptrdiff_t>(start),
                       [](float value) { return static_cast<int16_t>(std::lround(value)); });
    }
}

}  // namespace platform
