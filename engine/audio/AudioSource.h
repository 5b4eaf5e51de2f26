#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class AudioBackend;

// A sound emitter on an object: one main clip and any number of one-shots,
// played by the current engine's audio backend.
class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    // Resumes when paused, else plays the clip from its start.
    void Play();
    void Stop();
    // Only a sounding source pauses, so a later Play of a silent one starts over.
    void Pause();
    // True while the clip or a one-shot sounds; false when paused or finished.
    bool IsPlaying() const;
    // An extra voice at volume × scale (at most 1); null plays nothing.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // Tells the backend this source carries the music, so a mixer may stream it.
    void MarkAsMusic();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Register(TypeBuilder<AudioSource>& t);

private:
    // Registers the source with the current engine's backend on first use.
    AudioBackend& Backend();
    void Release();

    AudioBackend* backend_ = nullptr;
    int sourceId_ = 0;
    float appliedVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
