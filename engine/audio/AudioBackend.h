#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// What plays sound. Voices belong to sources, each named by the id that
// RegisterSource gave; a request for an unknown id does nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual int RegisterSource() = 0;
    // Silences the source's voices and forgets it.
    virtual void ReleaseSource(int source) = 0;

    // The source's main voice, from the start of the clip; its one-shots go on.
    virtual void Play(int source, const AudioClip& clip, float volume, bool loop) = 0;
    // One more voice of the source; several may overlap.
    virtual void PlayOneShot(int source, const AudioClip& clip, float volume) = 0;
    // Ends every voice of the source.
    virtual void Stop(int source) = 0;
    // Holds every voice of the source where it is, until Resume.
    virtual void Pause(int source) = 0;
    virtual void Resume(int source) = 0;
    // True while a voice of the source sounds: not paused, not finished.
    virtual bool IsPlaying(int source) const = 0;
    // For the voices sounding now and those started later.
    virtual void SetVolume(int source, float volume) = 0;
    // A hint: this source carries the music, which a mixer may stream.
    virtual void SetMusicSource(int source) = 0;

    // Moves the clock of a backend that keeps its own time; a real mixer
    // plays in real time and ignores it.
    virtual void Advance(double unscaledSeconds) = 0;
};

}  // namespace engine
