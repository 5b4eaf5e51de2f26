#pragma once

#include "engine/audio/AudioRequest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/runtime/Engine.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The clips an engine's null backend was asked to start (played or one-shot),
// kept until taken. Lives inside the engine's lifetime: it listens until it
// goes.
class SoundRecorder {
public:
    struct Played {
        std::string clip;
        float volume;
        bool oneShot;
    };
    using OnPlayed = std::function<void(const Played&)>;

    // onPlayed hears each start as it comes, for a log shared with other reports.
    explicit SoundRecorder(engine::Engine& engine, OnPlayed onPlayed = {})
        : backend_(dynamic_cast<engine::NullAudioBackend&>(engine.audio().backend())), onPlayed_(std::move(onPlayed)) {
        backend_.SetListener([this](const engine::AudioRequest& request) { Hear(request); });
    }
    ~SoundRecorder() { backend_.SetListener({}); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    // What started since the last take, in order.
    std::vector<Played> TakePlayed() { return std::exchange(played_, {}); }
    std::vector<std::string> TakeClips() {
        std::vector<std::string> clips;
        for (Played& played : TakePlayed()) clips.push_back(std::move(played.clip));
        return clips;
    }

private:
    void Hear(const engine::AudioRequest& request) {
        if (request.kind != engine::AudioRequest::Play && request.kind != engine::AudioRequest::OneShot) return;
        played_.push_back({request.clip, request.volume, request.kind == engine::AudioRequest::OneShot});
        if (onPlayed_) onPlayed_(played_.back());
    }

    engine::NullAudioBackend& backend_;
    OnPlayed onPlayed_;
    std::vector<Played> played_;
};

}  // namespace testing_support
