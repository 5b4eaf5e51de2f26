/*
 * Checks how MixerAudioBackend spreads sound sources over mixer channels, by calling the backend
 * and reading what it left in a fake mixer. The fixture gives the fake to the backend but keeps a
 * raw pointer, so tests act through the one and assert on the other. No time passes here: a voice
 * sounds until the backend halts it, pauses it or gives its channel away, or until the test calls
 * Finish. A source's main voice has a channel of its own, while its one-shots borrow channels from
 * a shared pool, and IsPlaying covers both.
 */
#include "platform/common/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

using platform::MixerAudioBackend;

namespace {

// Channels that sound until told otherwise: a test ends a voice with Finish.
class FakeMixer final : public platform::Mixer {
public:
    // The last state asked of one channel. A pause leaves playing set, so a paused voice stays
    // distinct from an ended one and Resume can bring it back.
    struct Channel {
        const engine::AudioClip* clip = nullptr;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        float volume = 1.0f;
        int starts = 0;
    };

    // The count only grows; At uses it as the upper bound for valid channel numbers.
    void EnsureChannels(int count) override { channelCount = std::max(channelCount, count); }
    // Keeps the clip's address, so the clip must outlive the voice. The volume is left alone, so
    // SetVolume counts whether it comes before or after Play. Playing on a busy channel replaces
    // its clip and clears a pause.
    void Play(int channel, const engine::AudioClip& clip, bool loop) override {
        Channel& c = At(channel);
        c.clip = &clip;
        c.loop = loop;
        c.playing = true;
        c.paused = false;
        ++c.starts;
    }
    void Halt(int channel) override { At(channel).playing = false; }
    void Pause(int channel) override { At(channel).paused = true; }
    void Resume(int channel) override { At(channel).paused = false; }
    // Uses find rather than At, so asking about an untouched channel answers false without
    // creating an entry.
    bool IsSounding(int channel) const override {
        const auto found = channels.find(channel);
        return found != channels.end() && found->second.playing && !found->second.paused;
    }
    void SetVolume(int channel, float volume) override { At(channel).volume = volume; }

    // Has the same effect as Halt, but the test calls it, standing in for a clip that ran out by
    // itself.
    void Finish(int channel) { At(channel).playing = false; }
    // Channels now sounding the clip.
    std::set<int> Sounding(const engine::AudioClip& clip) const {
        std::set<int> found;
        for (const auto& [number, c] : channels) {
            // Clips are matched by address, not content: the fixture's clips hold equal samples
            // and would otherwise be confused.
            if (c.clip == &clip && IsSounding(number)) found.insert(number);
        }
        return found;
    }

    // Creates the entry on first use. The EXPECT checks record a failure without returning, so
    // even a bad number yields a channel and the test runs on.
    Channel& At(int channel) {
        EXPECT_GE(channel, 0);
        EXPECT_LT(channel, channelCount) << "the channel was never made";
        return channels[channel];
    }

    std::map<int, Channel> channels;
    int channelCount = 0;
};

engine::AudioClip Clip(const std::string& name) { return {name, engine::AudioClip::kSampleRate, {3277, 6553}}; }

// The pool is channels 1 to kOneShotChannels, both ends included.
bool IsPoolChannel(int channel) { return channel >= 1 && channel <= MixerAudioBackend::kOneShotChannels; }

class MixerAudioBackendTest : public ::testing::Test {
protected:
    MixerAudioBackendTest() {
        auto owned = std::make_unique<FakeMixer>();
        // Taken before the move, because owned is null afterwards. The backend then owns the fake,
        // so this pointer must not be deleted here.
        mixer = owned.get();
        backend = std::make_unique<MixerAudioBackend>(std::move(owned));
    }

    FakeMixer* mixer = nullptr;
    std::unique_ptr<MixerAudioBackend> backend;
    const engine::AudioClip coin = Clip("coin");
    const engine::AudioClip shot = Clip("shot");
    const engine::AudioClip music = Clip("music");
};

TEST_F(MixerAudioBackendTest, EverySourceHasAChannelOfItsOwnOutsideThePoolAndTheMusic) {
    std::set<int> channels;
    for (int i = 0; i < 40; ++i) {
        const int channel = backend->ChannelOf(backend->RegisterSource());
        EXPECT_FALSE(IsPoolChannel(channel)) << channel;
        EXPECT_NE(channel, MixerAudioBackend::kMusicChannel);
        // A channel at or above the count would be one the backend never asked the mixer to make.
        EXPECT_LT(channel, mixer->channelCount);
        channels.insert(channel);
    }
    // A set drops duplicates, so 40 entries prove that no two of the 40 sources share a channel.
    EXPECT_EQ(channels.size(), 40u);
}

TEST_F(MixerAudioBackendTest, PlayingAgainRestartsTheSourcesVoiceInsteadOfOverlapping) {
    const int source = backend->RegisterSource();
    backend->Play(source, coin, 0.5f, false);
    backend->Play(source, coin, 0.5f, false);
    const int channel = backend->ChannelOf(source);
    EXPECT_EQ(mixer->Sounding(coin), std::set<int>{channel});
    // Two starts on the one channel show that the second Play really began the clip again instead
    // of being ignored.
    EXPECT_EQ(mixer->At(channel).starts, 2);
    EXPECT_FLOAT_EQ(mixer->At(channel).volume, 0.5f);
}

TEST_F(MixerAudioBackendTest, IsPlayingAsksTheMixer) {
    const int source = backend->RegisterSource();
    EXPECT_FALSE(backend->IsPlaying(source));
    backend->Play(source, coin, 1.0f, false);
    EXPECT_TRUE(backend->IsPlaying(source));
    // Nothing tells the backend that the voice ended, so a playing flag of its own would still say
    // true after this.
    mixer->Finish(backend->ChannelOf(source));
    EXPECT_FALSE(backend->IsPlaying(source));
}

TEST_F(MixerAudioBackendTest, OneShotsOverlapOnThePoolAndKeepTheSourcePlaying) {
    const int source = backend->RegisterSource();
    backend->Play(source, coin, 1.0f, false);
    backend->PlayOneShot(source, shot, 0.3f);
    backend->PlayOneShot(source, shot, 0.3f);
    const std::set<int> shots = mixer->Sounding(shot);
    ASSERT_EQ(shots.size(), 2u);
    for (const int channel : shots) {
        EXPECT_TRUE(IsPoolChannel(channel)) << channel;
        EXPECT_FLOAT_EQ(mixer->At(channel).volume, 0.3f);
    }
    EXPECT_EQ(mixer->Sounding(coin).size(), 1u) << "a one-shot never cuts the main voice";

    // With the main voice over, the source still counts as playing through its two one-shots,
    // until both have finished.
    mixer->Finish(backend->ChannelOf(source));
    EXPECT_TRUE(backend->IsPlaying(source));
    for (const int channel : shots) mixer->Finish(channel);
    EXPECT_FALSE(backend->IsPlaying(source));
}

TEST_F(MixerAudioBackendTest, AFullPoolGivesTheOldestOneShotsChannelToTheNewOne) {
    const int first = backend->RegisterSource();
    const int second = backend->RegisterSource();
    for (int i = 0; i < MixerAudioBackend::kOneShotChannels; ++i) backend->PlayOneShot(second, shot, 1.0f);
    // The first channel of the pool falls silent and the first source's one-shot takes it.
    mixer->Finish(*mixer->Sounding(shot).begin());
    backend->PlayOneShot(first, coin, 1.0f);
    ASSERT_TRUE(backend->IsPlaying(first));

    // The pool is full again, with the coin on its lowest channel although it started last.
    // Choosing by channel number would cut the coin, so this tells age from position. Of the
    // kOneShotChannels shots, one finished and one is now replaced, which leaves kOneShotChannels
    // - 2.
    backend->PlayOneShot(second, music, 1.0f);
    EXPECT_TRUE(backend->IsPlaying(first)) << "the oldest one-shot was the second source's";
    EXPECT_EQ(mixer->Sounding(shot).size(), static_cast<std::size_t>(MixerAudioBackend::kOneShotChannels - 2));
    EXPECT_EQ(mixer->Sounding(music).size(), 1u);
}

TEST_F(MixerAudioBackendTest, PauseHoldsEveryVoiceOfTheSourceAndResumeGoesOn) {
    const int source = backend->RegisterSource();
    const int other = backend->RegisterSource();
    backend->Play(source, music, 1.0f, true);
    backend->PlayOneShot(source, shot, 1.0f);
    backend->Play(other, coin, 1.0f, false);

    backend->Pause(source);
    EXPECT_FALSE(backend->IsPlaying(source));
    EXPECT_TRUE(backend->IsPlaying(other)) << "other sources go on";
    // A paused one-shot keeps its channel: new one-shots take the free ones.
    for (int i = 1; i < MixerAudioBackend::kOneShotChannels; ++i) backend->PlayOneShot(other, coin, 1.0f);
    // The loop above started at 1, so its one-shots exactly fill the channels left beside the
    // paused one. Had the paused channel been taken as free, the shot could not sound again after
    // this.
    backend->Resume(source);
    EXPECT_TRUE(backend->IsPlaying(source));
    EXPECT_EQ(mixer->Sounding(music).size(), 1u);
    EXPECT_EQ(mixer->Sounding(shot).size(), 1u);
}

TEST_F(MixerAudioBackendTest, StopEndsTheMainVoiceAndTheOneShotsOfThatSourceOnly) {
    const int source = backend->RegisterSource();
    const int other = backend->RegisterSource();
    backend->Play(source, coin, 1.0f, false);
    backend->PlayOneShot(source, shot, 1.0f);
    backend->PlayOneShot(other, shot, 1.0f);
    backend->Stop(source);
    EXPECT_FALSE(backend->IsPlaying(source));
    EXPECT_TRUE(backend->IsPlaying(other));
    // Both sources played the same clip, so the one voice left must be the other source's.
    EXPECT_EQ(mixer->Sounding(shot).size(), 1u);
}

TEST_F(MixerAudioBackendTest, TheMusicSourceMovesToTheMusicChannelAndPausesThere) {
    const int source = backend->RegisterSource();
    // Noted before the move, to compare with the channel the next registered source gets at the
    // end.
    const int oldChannel = backend->ChannelOf(source);
    backend->SetMusicSource(source);
    EXPECT_EQ(backend->ChannelOf(source), MixerAudioBackend::kMusicChannel);
    backend->Play(source, music, 0.7f, true);
    EXPECT_EQ(mixer->Sounding(music), std::set<int>{MixerAudioBackend::kMusicChannel});
    EXPECT_TRUE(mixer->At(MixerAudioBackend::kMusicChannel).loop);
    backend->Pause(source);
    EXPECT_FALSE(backend->IsPlaying(source));
    backend->Resume(source);
    EXPECT_TRUE(backend->IsPlaying(source));
    // Its old channel goes to the next source.
    EXPECT_EQ(backend->ChannelOf(backend->RegisterSource()), oldChannel);
}

TEST_F(MixerAudioBackendTest, OneShotsNeverTakeTheMusicChannel) {
    const int musicSource = backend->RegisterSource();
    backend->SetMusicSource(musicSource);
    backend->Play(musicSource, music, 1.0f, true);
    const int source = backend->RegisterSource();
    // Three times the pool's size, so two thirds of these shots find no free channel and must
    // replace older shots, never the music.
    for (int i = 0; i < 3 * MixerAudioBackend::kOneShotChannels; ++i) backend->PlayOneShot(source, shot, 1.0f);
    EXPECT_EQ(mixer->Sounding(music), std::set<int>{MixerAudioBackend::kMusicChannel});
}

TEST_F(MixerAudioBackendTest, AReleasedSourceFallsSilentAndItsChannelIsReused) {
    const int source = backend->RegisterSource();
    const int channel = backend->ChannelOf(source);
    backend->Play(source, coin, 1.0f, true);
    backend->PlayOneShot(source, shot, 1.0f);
    backend->ReleaseSource(source);
    EXPECT_TRUE(mixer->Sounding(coin).empty());
    EXPECT_TRUE(mixer->Sounding(shot).empty());
    // A released id has no channel, which ChannelOf reports as -1; the next registration then gets
    // the freed number.
    EXPECT_EQ(backend->ChannelOf(source), -1);
    EXPECT_EQ(backend->ChannelOf(backend->RegisterSource()), channel);
}

TEST_F(MixerAudioBackendTest, RequestsForUnknownSourcesDoNothing) {
    const int source = backend->RegisterSource();
    backend->Play(source, coin, 1.0f, true);
    // Zero, a negative number and one far beyond the only id handed out. The checks after the loop
    // show that the known source plays on undisturbed.
    for (const int unknown : {0, -3, source + 100}) {
        backend->Play(unknown, music, 1.0f, false);
        backend->PlayOneShot(unknown, shot, 1.0f);
        backend->Stop(unknown);
        backend->Pause(unknown);
        backend->SetMusicSource(unknown);
        backend->ReleaseSource(unknown);
        EXPECT_FALSE(backend->IsPlaying(unknown));
    }
    EXPECT_TRUE(mixer->Sounding(music).empty());
    EXPECT_TRUE(mixer->Sounding(shot).empty());
    EXPECT_TRUE(backend->IsPlaying(source));
}

}  // namespace
