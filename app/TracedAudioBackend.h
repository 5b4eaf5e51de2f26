#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {
class Trace;
}

namespace app {

// A sound backend that also writes each clip started to the trace, as the
// headless run's silent backend does, so a run on a display with a trace (a
// test of the page) hears the game through it.
class TracedAudioBackend final : public engine::AudioBackend {
public:
    TracedAudioBackend(std::unique_ptr<engine::AudioBackend> inner, engine::Trace& trace);

    int RegisterSource() override { return inner_->RegisterSource(); }
    void ReleaseSource(int source) override { inner_->ReleaseSource(source); }
    void Play(int source, const engine::AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(int source, const engine::AudioClip& clip, float volume) override;
    void Stop(int source) override { inner_->Stop(source); }
    void Pause(int source) override { inner_->Pause(source); }
    void Resume(int source) override { inner_->Resume(source); }
    bool IsPlaying(int source) const override { return inner_->IsPlaying(source); }
    void SetVolume(int source, float volume) override { inner_->SetVolume(source, volume); }
    void SetMusicSource(int source) override { inner_->SetMusicSource(source); }
    void Advance(double unscaledSeconds) override { inner_->Advance(unscaledSeconds); }

private:
    std::unique_ptr<engine::AudioBackend> inner_;
    engine::Trace& trace_;
};

}  // namespace app
