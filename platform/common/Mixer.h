#pragma once

#include "engine/audio/AudioClip.h"

namespace platform {

// The few mixer operations the audio backend needs, on numbered channels;
// SdlMixer is ours on SDL's audio device, WebMixer the page's WebAudio;
// tests use a fake.
class Mixer {
public:
    virtual ~Mixer() = default;

    // Channels 0 .. count-1 exist afterwards; never fewer than before.
    virtual void EnsureChannels(int count) = 0;
    // Starts the clip from its beginning on the channel, replacing what it played.
    virtual void Play(int channel, const engine::AudioClip& clip, bool loop) = 0;
    virtual void Halt(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    // Sounding: started, not finished, not paused.
    virtual bool IsSounding(int channel) const = 0;
    // 0..1.
    virtual void SetVolume(int channel, float volume) = 0;
};

}  // namespace platform
