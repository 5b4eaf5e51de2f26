/*
 * Drives one backend source on behalf of a component. Backend() finds the backend and registers an
 * id on first need, and Release() gives the id back from OnDestroy or the destructor, whichever
 * runs first. paused_ turns the next Play() into a resume, and appliedVolume_ holds the volume
 * last noted as sent, so Update() forwards only changes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {

float Clamped(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

AudioSource::~AudioSource() { Release(); }

void AudioSource::Play() {
    AudioBackend& backend = Backend();
    // Tested before the clip, so a paused source resumes what it held even if clip was changed or
    // cleared meanwhile.
    if (paused_) {
        paused_ = false;
        backend.Resume(sourceId_);
        return;
    }
    if (!clip) return;
    // Noted here so the next Update() does not send the same volume again.
    appliedVolume_ = volume;
    backend.Play(sourceId_, *clip, Clamped(volume), loop);
}

void AudioSource::Stop() {
    paused_ = false;
    Backend().Stop(sourceId_);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    paused_ = true;
    Backend().Pause(sourceId_);
}

bool AudioSource::IsPlaying() const { return backend_ && backend_->IsPlaying(sourceId_); }

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    // The product is clamped, not the factors: volume 0.8 at scale 2 gives 1.6 and plays at 1.
    Backend().PlayOneShot(sourceId_, *oneShot, Clamped(volume * volumeScale));
}

void AudioSource::MarkAsMusic() { Backend().SetMusicSource(sourceId_); }

void AudioSource::Awake() { Backend(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// A volume set while the clip sounds reaches the voices.
void AudioSource::Update() {
    // Compares the raw field, before clamping, and does not register a source just to set its
    // volume.
    if (volume == appliedVolume_ || !backend_) return;
    appliedVolume_ = volume;
    backend_->SetVolume(sourceId_, Clamped(volume));
}

void AudioSource::OnDestroy() { Release(); }

void AudioSource::Register(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause);
}

AudioBackend& AudioSource::Backend() {
    if (!backend_) {
        backend_ = &gameObject().world().subsystems().Get<AudioSystem>().backend();
        sourceId_ = backend_->RegisterSource();
    }
    return *backend_;
}

void AudioSource::Release() {
    // Makes a second call harmless, as when the destructor follows OnDestroy.
    if (!backend_) return;
    backend_->ReleaseSource(sourceId_);
    backend_ = nullptr;
    sourceId_ = 0;
    paused_ = false;
}

}  // namespace engine
