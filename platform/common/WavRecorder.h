#pragma once

#include "engine/audio/SpeakerRecorder.h"
#include "platform/common/RenderedMixer.h"
#include "platform/common/WavWriter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// The speakers' mix of a run in a 16-bit WAV file at the device's rate: the
// game's sounds go through the same backend, channels and limiter as on the
// sound device, and each tick's share of samples is rendered after it.
// Rendering allocates nothing.
class WavRecorder final : public engine::SpeakerRecorder {
public:
    std::unique_ptr<engine::AudioBackend> Start(const std::filesystem::path& file) override;
    void Render(double seconds) override;
    std::string Finish() override;

private:
    static constexpr std::size_t kChunkSamples = 1024;

    std::shared_ptr<RenderedMixer> mixer_ = std::make_shared<RenderedMixer>();
    std::optional<WavWriter> file_;
    std::array<int16_t, kChunkSamples> chunk_{};
    // Samples owed to the file, with the fraction a tick leaves over.
    double owed_ = 0.0;
};

}  // namespace platform
