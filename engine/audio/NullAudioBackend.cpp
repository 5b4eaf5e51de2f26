/*
 * Models sources as lists of voices that count down in seconds, without making sound. A request
 * finds its source by id, changes its voices, goes on to the speaker, if there is one, under the
 * speaker's own id, and then reaches Record, which serves the listener and the kept list. Time
 * passes only in Advance, which counts the voices down and drops those that have ended. Playing,
 * stopping or pausing an unknown id does nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

namespace {

// A voice whose remaining time is below this has ended, so ticks that add
// up to a clip's length end it despite rounding.
constexpr double kEndSlack = 1e-6;
constexpr std::size_t kExpectedVoices = 8;

}  // namespace

int NullAudioBackend::RegisterSource() {
    // Ids count up from 1 and a released one is not handed out again, so 0 can stand for no
    // source.
    const int id = nextSource_++;
    // Room for the one-shots that overlap on a source, so a new peak in play allocates nothing.
    Source& added = sources_[id];
    added.voices.reserve(kExpectedVoices);
    if (speaker_) added.speakerSource = speaker_->RegisterSource();
    return id;
}

void NullAudioBackend::ReleaseSource(int source) {
    const Source* s = Find(source);
    if (!s) return;
    // Comes before the erase, which destroys the Source that s points to.
    if (speaker_) speaker_->ReleaseSource(s->speakerSource);
    sources_.erase(source);
    if (musicSource_ == source) musicSource_ = 0;
}

void NullAudioBackend::Play(int source, const AudioClip& clip, float volume, bool loop) {
    Source* s = Find(source);
    if (!s) return;
    // A source has at most one main voice, so a new Play replaces it, while one-shots in progress
    // go on.
    std::erase_if(s->voices, [](const Voice& v) { return v.main; });
    s->voices.push_back({clip.length(), loop, false, true});
    // Kept by address to name the clip in later stop, pause and resume requests, so the clip must
    // still exist when those are made.
    s->mainClip = &clip;
    s->volume = volume;
    if (speaker_) speaker_->Play(s->speakerSource, clip, volume, loop);
    Record(AudioRequest::Play, source, &clip, volume);
}

void NullAudioBackend::PlayOneShot(int source, const AudioClip& clip, float volume) {
    Source* s = Find(source);
    if (!s) return;
    s->voices.push_back({clip.length(), false, false, false});
    if (speaker_) speaker_->PlayOneShot(s->speakerSource, clip, volume);
    Record(AudioRequest::OneShot, source, &clip, volume);
}

void NullAudioBackend::Stop(int source) {
    Source* s = Find(source);
    if (!s) return;
    s->voices.clear();
    if (speaker_) speaker_->Stop(s->speakerSource);
    // mainClip is kept when the voices go, so a stop of an already silent source still carries the
    // last played clip's name; before a first Play the name is empty.
    Record(AudioRequest::Stop, source, s->mainClip, s->volume);
}

void NullAudioBackend::Pause(int source) {
    Source* s = Find(source);
    if (!s) return;
    // Pauses the voices present now, one-shots included; a voice started later begins unpaused.
    SetPaused(*s, true);
    if (speaker_) speaker_->Pause(s->speakerSource);
    Record(AudioRequest::Pause, source, s->mainClip, s->volume);
}

void NullAudioBackend::Resume(int source) {
    Source* s = Find(source);
    if (!s) return;
    SetPaused(*s, false);
    if (speaker_) speaker_->Resume(s->speakerSource);
    Record(AudioRequest::Resume, source, s->mainClip, s->volume);
}

bool NullAudioBackend::IsPlaying(int source) const {
    const Source* s = Find(source);
    return s && std::any_of(s->voices.begin(), s->voices.end(),
                            [](const Voice& v) { return !v.paused && v.remaining > kEndSlack; });
}

void NullAudioBackend::SetVolume(int source, float volume) {
    Source* s = Find(source);
    if (!s) return;
    s->volume = volume;
    if (speaker_) speaker_->SetVolume(s->speakerSource, volume);
}

void NullAudioBackend::SetMusicSource(int source) {
    musicSource_ = source;
    const Source* s = Find(source);
    if (speaker_ && s) speaker_->SetMusicSource(s->speakerSource);
}

void NullAudioBackend::PlayThrough(std::unique_ptr<AudioBackend> speaker) {
    speaker_ = std::move(speaker);
    // The speaker numbers sources itself, so each gets an id there. Voices already playing are not
    // started on it.
    for (auto& [id, source] : sources_) source.speakerSource = speaker_->RegisterSource();
    if (const Source* music = Find(musicSource_)) speaker_->SetMusicSource(music->speakerSource);
}

void NullAudioBackend::DropRequests(std::size_t count) {
    requests_.erase(requests_.begin(),
                    requests_.begin() + static_cast<std::ptrdiff_t>(std::min(count, requests_.size())));
}

void NullAudioBackend::Advance(double unscaledSeconds) {
    if (speaker_) speaker_->Advance(unscaledSeconds);
    for (auto& [id, source] : sources_) {
        for (Voice& voice : source.voices) {
            // Paused and looping voices are not counted down. A 1 s voice reaches 0 after four
            // ticks of 0.25 s and is dropped below.
            if (!voice.paused && !voice.loop) voice.remaining -= unscaledSeconds;
        }
        std::erase_if(source.voices, [](const Voice& v) { return v.remaining <= kEndSlack; });
    }
}

NullAudioBackend::Source* NullAudioBackend::Find(int source) {
    const auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Source* NullAudioBackend::Find(int source) const {
    const auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Record(AudioRequest::Kind kind, int source, const AudioClip* clip, float volume) {
    if (!keepRequests_ && !listener_) return;
    AudioRequest request{kind, source, clip ? clip->name : std::string(), volume};
    if (listener_) listener_(request);
    if (keepRequests_) requests_.push_back(std::move(request));
}

void NullAudioBackend::SetPaused(Source& source, bool paused) {
    for (Voice& voice : source.voices) voice.paused = paused;
}

}  // namespace engine
