#include "platform/common/MixerAudioBackend.h"
#include "platform/sdl/SdlMixer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

engine::AudioClip Tone(double seconds) {
    engine::AudioClip clip{"tone", engine::AudioClip::kSampleRate, {}};
    clip.samples.resize(static_cast<std::size_t>(seconds * clip.sampleRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float wave = 0.2f * std::sin(0.05f * static_cast<float>(i));
        clip.samples[i] = static_cast<int16_t>(wave * engine::AudioClip::kFullScale);
    }
    return clip;
}

// Our mixer on SDL's dummy audio device (no sound card needed), whose
// callback runs in real time: whether a source plays is what the mixer says.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string error;
        mixer = platform::SdlMixer::Open(error);
        if (!mixer) GTEST_SKIP() << "no dummy audio device: " << error;
        backend = std::make_unique<platform::MixerAudioBackend>(mixer);
    }

    // Long enough never to end during a test; first, so it outlives the
    // mixer that plays from it.
    const engine::AudioClip tone = Tone(30.0);
    std::shared_ptr<platform::SdlMixer> mixer;
    std::unique_ptr<platform::MixerAudioBackend> backend;
};

TEST_F(SdlMixerTest, PlayPauseResumeAndStopAreWhatTheMixerReports) {
    const int source = backend->RegisterSource();
    EXPECT_FALSE(backend->IsPlaying(source));
    backend->Play(source, tone, 0.5f, false);
    EXPECT_TRUE(backend->IsPlaying(source));
    backend->Pause(source);
    EXPECT_FALSE(backend->IsPlaying(source));
    backend->Resume(source);
    EXPECT_TRUE(backend->IsPlaying(source));
    backend->Stop(source);
    EXPECT_FALSE(backend->IsPlaying(source));
    backend->Play(source, tone, 0.5f, true);
    EXPECT_TRUE(backend->IsPlaying(source));
}

TEST_F(SdlMixerTest, OneShotsAndTheMusicChannelSoundOnTheRealMixer) {
    const int music = backend->RegisterSource();
    backend->SetMusicSource(music);
    backend->Play(music, tone, 1.0f, true);
    const int effects = backend->RegisterSource();
    backend->PlayOneShot(effects, tone, 1.0f);
    EXPECT_TRUE(backend->IsPlaying(music));
    EXPECT_TRUE(backend->IsPlaying(effects));
    backend->Pause(music);
    EXPECT_FALSE(backend->IsPlaying(music));
    EXPECT_TRUE(backend->IsPlaying(effects));
}

TEST_F(SdlMixerTest, AnEmptyClipPlaysNothing) {
    const int source = backend->RegisterSource();
    const engine::AudioClip silent{"silent", engine::AudioClip::kSampleRate, {}};
    backend->Play(source, silent, 1.0f, false);
    EXPECT_FALSE(backend->IsPlaying(source));
}

// The device plays the clip out: a one-shot stops sounding at its end.
TEST_F(SdlMixerTest, AOneShotEndsWhenTheDeviceHasPlayedIt) {
    const int source = backend->RegisterSource();
    const engine::AudioClip blip = Tone(0.05);
    backend->PlayOneShot(source, blip, 1.0f);
    EXPECT_TRUE(backend->IsPlaying(source));
    // Far longer than the clip and a device buffer: only a callback that never mixes misses it.
    const Uint64 giveUp = SDL_GetTicks64() + 5000;
    while (backend->IsPlaying(source) && SDL_GetTicks64() < giveUp) SDL_Delay(5);
    EXPECT_FALSE(backend->IsPlaying(source));
    backend->Stop(source);
}

// The platform shares the mixer and may keep it past the game's clips: the
// backend going silences every channel, so none reads a clip that is gone.
TEST_F(SdlMixerTest, TheBackendGoingHaltsEveryChannelItUsed) {
    const int music = backend->RegisterSource();
    backend->SetMusicSource(music);
    backend->Play(music, tone, 1.0f, true);
    const int effect = backend->RegisterSource();
    backend->Play(effect, tone, 1.0f, false);
    backend->PlayOneShot(effect, tone, 1.0f);
    const int effectChannel = backend->ChannelOf(effect);
    backend.reset();
    for (const int channel : {platform::MixerAudioBackend::kMusicChannel, 1, effectChannel}) {
        EXPECT_FALSE(mixer->IsSounding(channel)) << "channel " << channel;
    }
}

// While the player is away the whole device is quiet; on return only what
// sounded before goes on, so music the game had paused stays paused.
TEST_F(SdlMixerTest, PausingTheDeviceKeepsWhatTheGamePaused) {
    const int music = backend->RegisterSource();
    const int effect = backend->RegisterSource();
    backend->Play(music, tone, 1.0f, true);
    backend->Play(effect, tone, 1.0f, false);
    backend->Pause(music);
    mixer->PauseDevice();
    EXPECT_FALSE(backend->IsPlaying(effect));
    mixer->ResumeDevice();
    EXPECT_TRUE(backend->IsPlaying(effect));
    EXPECT_FALSE(backend->IsPlaying(music));
}

// Whatever ALSA finds (on a machine with no sound card it finds nothing),
// its library writes nothing of its own to stderr: the game's "no sound"
// line is the only word on it.
TEST(SdlMixerOnAlsa, OpeningTheDeviceWritesNoLinesOfAlsasOwn) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    const std::string captured = ::testing::TempDir() + "/skyquill_alsa_stderr.txt";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    ASSERT_NE(std::freopen(captured.c_str(), "w", stderr), nullptr);
    {
        std::string error;
        const std::unique_ptr<platform::SdlMixer> mixer = platform::SdlMixer::Open(error);
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::ifstream in(captured);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
}

}  // namespace
