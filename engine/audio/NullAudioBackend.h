#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRequest.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Plays nothing: keeps each voice's remaining time by the clip's length on
// the clock that Advance moves, and records every request for tests and the
// trace. A speaker may hear the requests too, to record the run's sound;
// what the game is told still comes from here, so a run plays the same with
// or without one.
class NullAudioBackend final : public AudioBackend {
public:
    using Listener = std::function<void(const AudioRequest&)>;

    int RegisterSource() override;
    void ReleaseSource(int source) override;
    void Play(int source, const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(int source, const AudioClip& clip, float volume) override;
    void Stop(int source) override;
    void Pause(int source) override;
    void Resume(int source) override;
    bool IsPlaying(int source) const override;
    void SetVolume(int source, float volume) override;
    void SetMusicSource(int source) override;
    void Advance(double unscaledSeconds) override;

    // Play, one-shot, stop, pause and resume requests in the order made
    // (while requests are kept).
    const std::vector<AudioRequest>& requests() const { return requests_; }
    // A long run that nobody checks keeps none; the listener still hears each.
    void KeepRequests(bool keep) { keepRequests_ = keep; }
    // Forgets the oldest count requests, once they have been read.
    void DropRequests(std::size_t count);
    // Called with each request as it is recorded.
    void SetListener(Listener listener) { listener_ = std::move(listener); }
    // 0 until SetMusicSource.
    int musicSource() const { return musicSource_; }
    // Every request from now on is made of `speaker` as well, for sources
    // known now and later.
    void PlayThrough(std::unique_ptr<AudioBackend> speaker);

private:
    struct Voice {
        double remaining = 0.0;
        bool loop = false;
        bool paused = false;
        bool main = false;
    };
    struct Source {
        std::vector<Voice> voices;
        const AudioClip* mainClip = nullptr;
        float volume = 1.0f;
        int speakerSource = 0;
    };

    Source* Find(int source);
    const Source* Find(int source) const;
    void Record(AudioRequest::Kind kind, int source, const AudioClip* clip, float volume);
    static void SetPaused(Source& source, bool paused);

    std::unordered_map<int, Source> sources_;
    std::vector<AudioRequest> requests_;
    Listener listener_;
    std::unique_ptr<AudioBackend> speaker_;
    bool keepRequests_ = true;
    int nextSource_ = 1;
    int musicSource_ = 0;
};

}  // namespace engine
