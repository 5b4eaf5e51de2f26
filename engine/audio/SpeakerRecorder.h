#pragma once

#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A run's sound mixed as the speakers would get it and written to a file as
// the run goes, so a run without a sound device can be listened to and
// measured. The platform provides it; the run drives it tick by tick.
class SpeakerRecorder {
public:
    virtual ~SpeakerRecorder() = default;

    // Opens the file and gives the backend that plays into it; throws
    // std::runtime_error when the file cannot be written.
    virtual std::unique_ptr<AudioBackend> Start(const std::filesystem::path& file) = 0;
    // Mixes the next `seconds` of sound into the file.
    virtual void Render(double seconds) = 0;
    // Completes the file: empty, or why it was not written whole.
    virtual std::string Finish() = 0;
};

}  // namespace engine
