/*
 * Checks the game's sound registry against an audio backend that records requests instead of
 * making sound. Waking a registry gives its sounds a channel each; cues are then started by name,
 * and the frame step starts, pauses, resumes and restarts the music channel. Tests look at the
 * recorded requests by kind and at whether a channel still plays after a counted number of ticks.
 * One flag, musicIsOn, governs both cues and music.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Objects.h"
#include "game/GameTypes.h"
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::AudioClip;
using engine::AudioRequest;
using testing_support::TestWorld;

// The length is carried by the number of samples: 0.5 seconds makes half of kSampleRate. The
// sample value is constant because the tests look at timing and names only.
AudioClip ClipOf(std::string name, double seconds) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), int16_t{8192});
    return clip;
}

// The sound points at the clip and does not own it, so callers pass clips that live as long as the
// fixture.
Sound Cue(std::string name, const AudioClip* clip, float volume = 1.0f) {
    Sound sound;
    sound.name = std::move(name);
    sound.clip = clip;
    sound.volume = volume;
    return sound;
}

// One second is 60 ticks; the music lasts two seconds and does not loop.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManager& NewRegistry(std::vector<Sound> sounds, bool withMusic = true) {
        engine::GameObject& object = world_.Spawn("AudioManager");
        auto& registry = world_.Add<AudioManager>(object);
        // The list and the music channel are filled in before the wake, since that is when the
        // registry builds its channels from them.
        registry.sounds = std::move(sounds);
        if (withMusic) {
            auto& music = world_.Add<engine::AudioSource>(object);
            music.clip = &music_;
            // Switched off so that the music is started by the registry's frame step and not by
            // the source's own waking.
            music.playOnAwake = false;
            registry.audioSource = &music;
        }
        world_.Wake(object);
        return registry;
    }

    std::vector<Sound> TwoCues() { return {Cue("Hit", &hit_, 0.5f), Cue("Click", &click_)}; }

    engine::NullAudioBackend& backend() {
        // Casting to a reference throws if the world runs on another backend, rather than handing
        // back a null pointer.
        return dynamic_cast<engine::NullAudioBackend&>(world_.engine().audio().backend());
    }
    // The requests of one kind, by clip name, since the last Forget.
    std::vector<std::string> Taken(AudioRequest::Kind kind) {
        std::vector<std::string> names;
        const auto& all = backend().requests();
        // Starts at the mark left by Forget. The backend's list keeps growing and is not cleared,
        // so older requests are skipped by index.
        for (std::size_t i = seen_; i < all.size(); ++i) {
            if (all[i].kind == kind) names.push_back(all[i].clip);
        }
        return names;
    }
    void Forget() { seen_ = backend().requests().size(); }

    TestWorld world_{RegisterGameTypes};
    AudioClip hit_ = ClipOf("HitClip", 0.5);
    AudioClip click_ = ClipOf("ClickClip", 0.1);
    AudioClip music_ = ClipOf("MusicClip", 2.0);
    std::size_t seen_ = 0;
};

TEST_F(AudioManagerTest, RegistrationGivesEachSoundItsOwnChannelAndPlaysNothing) {
    std::vector<Sound> sounds = TwoCues();
    // Only the first sound loops, so a flag copied to the wrong channel would show.
    sounds[0].loop = true;
    AudioManager& registry = NewRegistry(sounds);

    ASSERT_EQ(AudioManager::audioInstance.get(), &registry);
    engine::AudioSource* hit = registry.sounds[0].aSource.get();
    engine::AudioSource* click = registry.sounds[1].aSource.get();
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_NE(hit, click);
    EXPECT_NE(hit, registry.audioSource.get());
    // The channels sit on the registry's own object, next to the music channel, and so share its
    // lifetime.
    EXPECT_EQ(&hit->gameObject(), &registry.gameObject());
    EXPECT_EQ(hit->clip, &hit_);
    EXPECT_FLOAT_EQ(hit->volume, 0.5f);
    EXPECT_TRUE(hit->loop);
    EXPECT_FALSE(click->loop);
    EXPECT_FALSE(hit->playOnAwake);
    EXPECT_TRUE(Taken(AudioRequest::Play).empty());
    // The mixer may stream the music channel.
    EXPECT_NE(backend().musicSource(), 0);
}

TEST_F(AudioManagerTest, RegistrationCopiesThePlayOnStartFlag) {
    std::vector<Sound> sounds = TwoCues();
    sounds[1].playOnAwake = true;
    AudioManager& registry = NewRegistry(sounds);
    EXPECT_FALSE(registry.sounds[0].aSource->playOnAwake);
    EXPECT_TRUE(registry.sounds[1].aSource->playOnAwake);
}

// Asking for a cue that still sounds must restart it on its one channel rather than ignore the
// request or layer a second copy.
TEST_F(AudioManagerTest, ACueRequestedAgainIsCutOffAndStartsOver) {
    AudioManager& registry = NewRegistry(TwoCues(), false);
    engine::AudioSource& hit = *registry.sounds[0].aSource;
    registry.PlaySound("Hit");
    world_.Ticks(20);
    registry.PlaySound("Hit");
    EXPECT_EQ(Taken(AudioRequest::Play), (std::vector<std::string>{"HitClip", "HitClip"}));
    // Heard once, from its start: the clip lasts a full half second from the second request.
    world_.Ticks(29);
    // The clip lasts 30 ticks. Had the second request at tick 20 been ignored, it would have ended
    // 10 ticks later and would be silent by now.
    EXPECT_TRUE(hit.IsPlaying());
    world_.Ticks(1);
    EXPECT_FALSE(hit.IsPlaying());
}

TEST_F(AudioManagerTest, DifferentCuesSoundTogether) {
    AudioManager& registry = NewRegistry(TwoCues(), false);
    registry.PlaySound("Hit");
    registry.PlaySound("Click");
    EXPECT_TRUE(registry.sounds[0].aSource->IsPlaying());
    EXPECT_TRUE(registry.sounds[1].aSource->IsPlaying());
}

// The switch does not reach out and stop a running cue. It changes what a request does: with the
// switch off, PlaySound stops the channel and starts nothing.
TEST_F(AudioManagerTest, WithTheSwitchOffACueSoundsOnUntilRequestedAgainWhichStopsIt) {
    AudioManager& registry = NewRegistry(TwoCues(), false);
    engine::AudioSource& hit = *registry.sounds[0].aSource;
    registry.PlaySound("Hit");
    registry.musicIsOn = false;
    // Five ticks is well inside the clip's 30, so the cue cannot have ended by itself before the
    // check.
    world_.Ticks(5);
    EXPECT_TRUE(hit.IsPlaying());
    Forget();
    registry.PlaySound("Hit");
    EXPECT_FALSE(hit.IsPlaying());
    EXPECT_TRUE(Taken(AudioRequest::Play).empty());
}

TEST_F(AudioManagerTest, UnknownCuesAndDuplicateNames) {
    std::vector<Sound> sounds = TwoCues();
    // A second "Hit" with a different clip tells the two entries apart: the request below must
    // play the first one's clip.
    sounds.push_back(Cue("Hit", &click_));
    AudioManager& registry = NewRegistry(sounds, false);
    // Names are matched with their case, so "hit" finds nothing, and an unknown name is ignored
    // without an error.
    registry.PlaySound("hit");
    registry.PlaySound("Nothing");
    EXPECT_TRUE(backend().requests().empty());
    registry.PlaySound("Hit");
    EXPECT_EQ(Taken(AudioRequest::Play), std::vector<std::string>{"HitClip"});
}

TEST_F(AudioManagerTest, MusicStartsOnTheFirstFramePausesAndResumes) {
    AudioManager& registry = NewRegistry(TwoCues());
    engine::AudioSource& music = *registry.audioSource;
    world_.Ticks(1);
    EXPECT_EQ(Taken(AudioRequest::Play), std::vector<std::string>{"MusicClip"});
    world_.Ticks(30);
    registry.musicIsOn = false;
    world_.Ticks(1);
    EXPECT_FALSE(music.IsPlaying());
    // Longer than what was left of the music: if its position kept running while paused, it would
    // be over by the time it resumes.
    world_.Ticks(100);
    Forget();
    registry.musicIsOn = true;
    world_.Ticks(1);
    // One resume and no new play means the clip went on from its position instead of starting
    // over.
    EXPECT_EQ(Taken(AudioRequest::Resume).size(), 1u);
    EXPECT_TRUE(Taken(AudioRequest::Play).empty());
    // Resumed where it stopped: about 1.5 s of the 2 s clip are left.
    world_.Ticks(85);
    // About 31 of the 120 ticks were heard before the pause and 86 more have passed since the
    // switch went back on, so the end is close but not reached.
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioManagerTest, MusicThatDoesNotLoopStartsOverAtItsEnd) {
    AudioManager& registry = NewRegistry(TwoCues());
    world_.Ticks(1);
    Forget();
    // 120 ticks are the whole two seconds, so the clip runs out and the frame step must ask for it
    // again.
    world_.Ticks(120);
    EXPECT_EQ(Taken(AudioRequest::Play), std::vector<std::string>{"MusicClip"});
    EXPECT_TRUE(registry.audioSource->IsPlaying());
}

TEST_F(AudioManagerTest, WithoutAMusicChannelTheFrameStepDoesNothing) {
    NewRegistry(TwoCues(), false);
    world_.Ticks(3);
    // Without a music channel, neither registration nor three frames send anything to the backend.
    EXPECT_TRUE(backend().requests().empty());
}

TEST_F(AudioManagerTest, ASecondRegistryDestroysItsObjectAndRequestsReachTheFirst) {
    AudioManager& first = NewRegistry(TwoCues());
    world_.Ticks(1);
    engine::GameObject& secondObject = world_.Spawn("AudioManager");
    auto& second = world_.Add<AudioManager>(secondObject);
    second.sounds = TwoCues();
    // An object reference turns empty when its target is destroyed, so it can be tested safely
    // where a plain pointer would dangle.
    engine::ObjectRef<engine::GameObject> secondRef(&secondObject);
    world_.Wake(secondObject);
    world_.Ticks(1);

    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioManager::audioInstance.get(), &first);
    Forget();
    // Game code reaches the registry through the static reference, which must still lead to the
    // first one and its channels.
    AudioManager::audioInstance->PlaySound("Click");
    EXPECT_EQ(Taken(AudioRequest::Play), std::vector<std::string>{"ClickClip"});
    // The music was not started over by the second registry.
    EXPECT_TRUE(Taken(AudioRequest::Stop).empty());
}

}  // namespace
}  // namespace game
