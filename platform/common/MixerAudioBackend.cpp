/*
 * Turns source numbers into mixer channels and passes each request on to the mixer. A source's
 * main voice is looked up in channels_, while one-shots borrow a pool slot that records its owner,
 * so Stop, Pause, Resume and IsPlaying reach both. Channels given up go to a free list that is
 * used before new ones are made. Calls for an unknown source do nothing, so a source must be
 * registered first.
 */
#include "platform/common/MixerAudioBackend.h"

#include <algorithm>

namespace platform {

namespace {

// Channels are added in steps, so sources made during play rarely grow the mixer.
constexpr int kChannelGrowth = 16;

// Pool slots sit between the music channel and the source channels: slot 0 is channel 1 and slot 7
// is channel 8, so sources begin at 9.
int PoolChannel(std::size_t slot) { return 1 + static_cast<int>(slot); }

}  // namespace

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
    // 9 + 16 = 25 channels, numbered 0 to 24, which leaves room for sixteen sources on channels of
    // their own before the mixer has to grow.
    channelCount_ = kFirstSourceChannel + kChannelGrowth;
    mixer_->EnsureChannels(channelCount_);
}

MixerAudioBackend::~MixerAudioBackend() {
    for (int channel = 0; channel < channelCount_; ++channel) mixer_->Halt(channel);
}

int MixerAudioBackend::RegisterSource() {
    // Numbers count up from 1 and are not reused, which leaves 0 free to mean no owner in a pool
    // slot and no source in musicSource_.
    const int source = nextSource_++;
    channels_.emplace(source, AcquireChannel());
    return source;
}

void MixerAudioBackend::ReleaseSource(int source) {
    const int* channel = FindChannel(source);
    if (!channel) return;
    // Stop and FreeChannel both need the map entry, which the channel pointer points into, so the
    // erase comes last. Stop also clears the source's pool slots.
    Stop(source);
    FreeChannel(*channel);
    if (musicSource_ == source) musicSource_ = 0;
    channels_.erase(source);
}

void MixerAudioBackend::Play(int source, const engine::AudioClip& clip, float volume, bool loop) {
    const int* channel = FindChannel(source);
    if (!channel) return;
    mixer_->SetVolume(*channel, volume);
    mixer_->Play(*channel, clip, loop);
}

void MixerAudioBackend::PlayOneShot(int source, const engine::AudioClip& clip, float volume) {
    if (!FindChannel(source)) return;
    const int channel = OneShotChannelFor(source);
    mixer_->SetVolume(channel, volume);
    mixer_->Play(channel, clip, false);
}

void MixerAudioBackend::Stop(int source) {
    const int* channel = FindChannel(source);
    if (!channel) return;
    mixer_->Halt(*channel);
    ForEachOneShotOf(source, [this](int poolChannel, OneShotChannel& slot) {
        mixer_->Halt(poolChannel);
        slot = OneShotChannel{};
    });
}

void MixerAudioBackend::Pause(int source) {
    const int* channel = FindChannel(source);
    if (!channel) return;
    mixer_->Pause(*channel);
    ForEachOneShotOf(source, [this](int poolChannel, OneShotChannel& slot) {
        // A one-shot that has already ended is not marked, because a paused slot counts as taken
        // and would be kept from reuse until a resume.
        if (!mixer_->IsSounding(poolChannel)) return;
        mixer_->Pause(poolChannel);
        slot.paused = true;
    });
}

void MixerAudioBackend::Resume(int source) {
    const int* channel = FindChannel(source);
    if (!channel) return;
    mixer_->Resume(*channel);
    ForEachOneShotOf(source, [this](int poolChannel, OneShotChannel& slot) {
        if (!slot.paused) return;
        mixer_->Resume(poolChannel);
        slot.paused = false;
    });
}

bool MixerAudioBackend::IsPlaying(int source) const {
    const auto found = channels_.find(source);
    if (found == channels_.end()) return false;
    if (mixer_->IsSounding(found->second)) return true;
    // The loop is written out because ForEachOneShotOf is not const. A paused source reports
    // false, since a paused channel does not sound.
    for (std::size_t slot = 0; slot < oneShots_.size(); ++slot) {
        if (oneShots_[slot].owner == source && mixer_->IsSounding(PoolChannel(slot))) return true;
    }
    return false;
}

// The main voice takes the new volume; one-shots keep the one they started with.
void MixerAudioBackend::SetVolume(int source, float volume) {
    if (const int* channel = FindChannel(source)) mixer_->SetVolume(*channel, volume);
}

void MixerAudioBackend::SetMusicSource(int source) {
    int* channel = FindChannel(source);
    if (!channel || *channel == kMusicChannel) return;
    if (musicSource_ != 0) {
        // The old music source goes back to a channel of its own.
        mixer_->Halt(kMusicChannel);
        // The entry already exists, because ReleaseSource clears musicSource_, so the channel
        // pointer stays valid. With source 1 as music and source 2 on channel 10, source 1 gets a
        // free channel, 10 is freed and source 2 moves to 0.
        channels_[musicSource_] = AcquireChannel();
    }
    FreeChannel(*channel);
    *channel = kMusicChannel;
    musicSource_ = source;
}

int MixerAudioBackend::ChannelOf(int source) const {
    const auto found = channels_.find(source);
    return found == channels_.end() ? -1 : found->second;
}

int* MixerAudioBackend::FindChannel(int source) {
    const auto found = channels_.find(source);
    return found == channels_.end() ? nullptr : &found->second;
}

int MixerAudioBackend::AcquireChannel() {
    if (!freeChannels_.empty()) {
        const int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    const int channel = nextChannel_++;
    // With 25 channels, number 25 is the first that does not exist yet, and taking it grows the
    // mixer to 41.
    if (channel >= channelCount_) {
        channelCount_ += kChannelGrowth;
        mixer_->EnsureChannels(channelCount_);
    }
    return channel;
}

void MixerAudioBackend::FreeChannel(int channel) {
    mixer_->Halt(channel);
    // The music channel stays off the free list, or AcquireChannel could give it to an ordinary
    // source.
    if (channel != kMusicChannel) freeChannels_.push_back(channel);
}

// A pool channel that is silent and not held by a pause, else the one
// whose one-shot started longest ago.
int MixerAudioBackend::OneShotChannelFor(int source) {
    std::size_t chosen = 0;
    bool foundIdle = false;
    for (std::size_t slot = 0; slot < oneShots_.size(); ++slot) {
        // A paused one-shot is silent to the mixer too, so the flag is what keeps its slot from
        // looking idle. It can still be taken as the oldest when no slot is idle.
        if (!oneShots_[slot].paused && !mixer_->IsSounding(PoolChannel(slot))) {
            chosen = slot;
            foundIdle = true;
            break;
        }
        if (oneShots_[slot].started < oneShots_[chosen].started) chosen = slot;
    }
    if (!foundIdle) mixer_->Halt(PoolChannel(chosen));
    // Overwriting the slot also drops the former owner's claim and pause, so that source's Resume
    // or Stop no longer touches this channel.
    oneShots_[chosen] = OneShotChannel{source, false, ++oneShotsStarted_};
    return PoolChannel(chosen);
}

template <class Action> void MixerAudioBackend::ForEachOneShotOf(int source, Action action) {
    for (std::size_t slot = 0; slot < oneShots_.size(); ++slot) {
        if (oneShots_[slot].owner == source) action(PoolChannel(slot), oneShots_[slot]);
    }
}

}  // namespace platform
