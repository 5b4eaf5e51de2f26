#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipLibrary.h"

#include <memory>

namespace engine {

// The engine's sound: the clips and the backend that plays them.
class AudioSystem {
public:
    // Starts with the null backend.
    AudioSystem();

    ClipLibrary& clips() { return clips_; }
    const ClipLibrary& clips() const { return clips_; }
    AudioBackend& backend() { return *backend_; }
    // Before any source registers: ids of the old backend mean nothing to
    // the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Once a tick, with the tick's unscaled length.
    void Advance(double unscaledSeconds) { backend_->Advance(unscaledSeconds); }

private:
    ClipLibrary clips_;
    // After the clips: a backend may play straight from their samples, so it goes first.
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
