/*
 * Decorates another audio backend, which it owns: each start of a clip writes the clip's name to
 * the trace, then goes on to the inner backend. The trace is borrowed and must outlive this
 * object.
 */
#include "app/TracedAudioBackend.h"

#include "engine/services/Trace.h"

#include <nlohmann/json.hpp>

namespace app {

TracedAudioBackend::TracedAudioBackend(std::unique_ptr<engine::AudioBackend> inner, engine::Trace& trace)
    : inner_(std::move(inner)), trace_(trace) {}

void TracedAudioBackend::Play(int source, const engine::AudioClip& clip, float volume, bool loop) {
    trace_.Write({{"sound", clip.name}});
    inner_->Play(source, clip, volume, loop);
}

void TracedAudioBackend::PlayOneShot(int source, const engine::AudioClip& clip, float volume) {
    trace_.Write({{"sound", clip.name}});
    inner_->PlayOneShot(source, clip, volume);
}

}  // namespace app
