/*
 * Keeps one long-lived registry of named sounds and drives the background music. Awake makes the
 * first manager the shared instance and gives each sound its own AudioSource channel, which
 * PlaySound later finds by name. The musicIsOn flag governs both parts: Update pauses or resumes
 * the music by it, and PlaySound checks it before a cue.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace game {

void AudioManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // The first manager wins: a later one destroys its own object and returns before it makes
    // channels or replaces the instance.
    if (audioInstance) {
        engine::Destroy(gameObject());
        return;
    }
    audioInstance = this;
    if (audioSource) audioSource->MarkAsMusic();
    CreateChannels();
}

void AudioManager::CreateChannels() {
    for (Sound& sound : sounds) {
        auto* channel = gameObject().AddComponent<engine::AudioSource>();
        channel->clip = sound.clip;
        channel->volume = sound.volume;
        channel->loop = sound.loop;
        channel->playOnAwake = sound.playOnAwake;
        sound.aSource = channel;
    }
}

void AudioManager::Update() {
    if (!audioSource) return;
    if (!musicIsOn) {
        audioSource->Pause();
    } else if (!audioSource->IsPlaying()) {
        audioSource->Play();
    }
}

void AudioManager::PlaySound(std::string_view name) {
    for (Sound& sound : sounds) {
        // The first entry with the name decides; an unknown name plays nothing.
        if (sound.name != name) continue;
        if (!sound.aSource) return;
        // A cue channel is never paused, so Play starts its clip over.
        if (musicIsOn) {
            sound.aSource->Play();
        } else {
            sound.aSource->Stop();
        }
        return;
    }
}

void AudioManager::Register(engine::TypeBuilder<AudioManager>& t) {
    t.field("sounds", &AudioManager::sounds)
        .field("musicIsOn", &AudioManager::musicIsOn)
        .field("audioSource", &AudioManager::audioSource)
        .classField("audioInstance", &audioInstance)
        .onReset([] { audioInstance = nullptr; });
}

}  // namespace game
