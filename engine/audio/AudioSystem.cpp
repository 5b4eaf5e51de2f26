/*
 * Gives the engine a silent backend from construction on and refuses a null replacement, so
 * backend() can dereference its pointer unchecked.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"

#include <stdexcept>

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) throw std::invalid_argument("AudioSystem::SetBackend needs a backend");
    backend_ = std::move(backend);
}

}  // namespace engine
