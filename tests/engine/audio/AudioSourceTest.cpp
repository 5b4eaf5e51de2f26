/*
 * Drives AudioSource in a small test world whose backend makes no sound but logs each request and
 * keeps track of what is playing. A test builds a source on a fresh object, wakes it, moves time
 * on in ticks, then looks at IsPlaying and at the last request logged. Half a second being 30
 * ticks, the checks sit one tick before and right at a clip's end. The last tests set the source's
 * fields from JSON through the type registry instead of assigning them.
 */
#include "support/TestWorld.h"
#include "support/Written.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/LoadError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include <unistd.h>

namespace engine {
namespace {

using testing_support::TestWorld;
using testing_support::Written;

// The length of a clip follows from its number of samples, so 0.5 seconds gives half of
// kSampleRate. The samples all have one value because these tests look at timing and requests, not
// at the wave.
AudioClip ClipOf(std::string name, double seconds) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), int16_t{8192});
    return clip;
}

// Half a second is 30 ticks.
class AudioSourceTest : public ::testing::Test {
protected:
    // A source on an object that has not woken yet.
    AudioSource& NewSource(const AudioClip* clip, bool playOnAwake) {
        // object_ follows the newest object. After a second call the first object can no longer be
        // woken or destroyed through it.
        object_ = &world_.Spawn("Speaker");
        AudioSource& source = world_.Add<AudioSource>(*object_);
        source.clip = clip;
        source.playOnAwake = playOnAwake;
        return source;
    }

    // With playOnAwake off before waking, the source starts silent and the request log holds
    // nothing from it, so what a test finds there comes from its own calls.
    AudioSource& AwakeSource(const AudioClip* clip = nullptr) {
        AudioSource& source = NewSource(clip, false);
        world_.Wake(*object_);
        return source;
    }

    // The cast to a reference throws std::bad_cast if the world runs on another backend, which
    // fails the test at once.
    NullAudioBackend& backend() { return dynamic_cast<NullAudioBackend&>(world_.engine().audio().backend()); }
    // Needs at least one request in the log; calling back() on an empty one is undefined.
    const AudioRequest& lastRequest() { return backend().requests().back(); }

    TestWorld world_;
    // Null until NewSource, or the SetUp of the field tests, spawns an object.
    GameObject* object_ = nullptr;
    // At 60 ticks a second chirp_ sounds for 30 ticks and tune_ for 120, long enough to be still
    // playing wherever a test needs that.
    AudioClip chirp_ = ClipOf("Chirp", 0.5);
    AudioClip tune_ = ClipOf("Tune", 2.0);
};

struct AwakeCase {
    const char* name;
    bool playOnAwake;
    bool hasClip;
    bool plays;
};

class AudioSourceOnEnable : public AudioSourceTest, public ::testing::WithParamInterface<AwakeCase> {};

TEST_P(AudioSourceOnEnable, PlaysOnAwakeOnlyWithAClip) {
    // Both settings go in before Wake, since the flag is acted on as the object wakes. The check
    // in between shows that adding the component does not start it.
    AudioSource& source = NewSource(GetParam().hasClip ? &tune_ : nullptr, GetParam().playOnAwake);
    EXPECT_FALSE(source.IsPlaying());
    world_.Wake(*object_);
    EXPECT_EQ(source.IsPlaying(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Flags, AudioSourceOnEnable,
                         ::testing::Values(AwakeCase{"PlayOnAwake", true, true, true},
                                           AwakeCase{"NotOnAwake", false, true, false},
                                           AwakeCase{"NoClip", true, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// 40 ticks outlast the 30-tick clip. Switching the object off and on starts it anew, with a Play
// and not a Resume.
TEST_F(AudioSourceTest, PlaysAgainEachTimeItIsEnabled) {
    AudioSource& source = NewSource(&chirp_, true);
    world_.Wake(*object_);
    world_.Ticks(40);
    EXPECT_FALSE(source.IsPlaying());
    object_->SetActive(false);
    object_->SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(lastRequest().kind, AudioRequest::Play);
}

// With timeScale at zero the game stands still, yet the sound has to run out on real time: still
// heard after 29 ticks, over after 30.
TEST_F(AudioSourceTest, OneShotSoundsForItsLengthInUnscaledTime) {
    AudioSource& source = AwakeSource();
    Time::timeScale = 0.0f;
    source.PlayOneShot(&chirp_);
    EXPECT_TRUE(source.IsPlaying());
    world_.Ticks(29);
    EXPECT_TRUE(source.IsPlaying());
    world_.Ticks(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NullOneShotPlaysNothing) {
    AudioSource& source = AwakeSource();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    // A null clip must not reach the backend at all, not even as a silent request.
    EXPECT_TRUE(backend().requests().empty());
}

struct VolumeCase {
    const char* name;
    float volume;
    float scale;
    float heard;
};

class AudioSourceOneShotVolume : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioSourceOneShotVolume, IsTheSourceVolumeTimesTheScaleAtMostOne) {
    AudioSource& source = AwakeSource();
    source.volume = GetParam().volume;
    source.PlayOneShot(&chirp_, GetParam().scale);
    EXPECT_EQ(lastRequest().kind, AudioRequest::OneShot);
    EXPECT_FLOAT_EQ(lastRequest().volume, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Scales, AudioSourceOneShotVolume,
                         ::testing::Values(VolumeCase{"Scaled", 0.5f, 0.5f, 0.25f},
                                           VolumeCase{"ClampedToOne", 0.8f, 2.0f, 1.0f},
                                           VolumeCase{"DefaultScale", 0.6f, 1.0f, 0.6f},
                                           VolumeCase{"Muted", 1.0f, 0.0f, 0.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

// Ten of the 30 ticks are played before the pause, and the 100 paused ticks do not count. After
// the resume 19 ticks bring it to 29, still playing, and one more ends it. A clip that has run out
// has no place to resume from, so the last Play starts over.
TEST_F(AudioSourceTest, PlayResumesAPausedClipWhereItStopped) {
    AudioSource& source = AwakeSource(&chirp_);
    source.Play();
    world_.Ticks(10);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    world_.Ticks(100);
    source.Play();
    EXPECT_EQ(lastRequest().kind, AudioRequest::Resume);
    world_.Ticks(19);
    EXPECT_TRUE(source.IsPlaying());
    world_.Ticks(1);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_EQ(lastRequest().kind, AudioRequest::Play);
}

// Pausing a source that is not sounding leaves nothing to resume. This is tried both before the
// first Play and after the clip has run its full 30 ticks.
TEST_F(AudioSourceTest, PlayAfterAPauseOfASilentSourceStartsOver) {
    AudioSource& source = AwakeSource(&chirp_);
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(lastRequest().kind, AudioRequest::Play);
    world_.Ticks(30);
    source.Pause();
    source.Play();
    EXPECT_EQ(lastRequest().kind, AudioRequest::Play);
    EXPECT_TRUE(source.IsPlaying());
}

// Stop also forgets the paused place. Resumed from tick 10 the clip would end after 20 more, so
// sounding at 29 proves that it began at zero.
TEST_F(AudioSourceTest, PlayAfterStopStartsFromTheBeginning) {
    AudioSource& source = AwakeSource(&chirp_);
    source.Play();
    world_.Ticks(10);
    source.Pause();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_EQ(lastRequest().kind, AudioRequest::Play);
    world_.Ticks(29);
    EXPECT_TRUE(source.IsPlaying());
}

// IsPlaying covers the clip and the one-shots together, so a Stop that missed either would leave
// it true.
TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
    AudioSource& source = AwakeSource(&tune_);
    source.Play();
    source.PlayOneShot(&chirp_);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlaying) {
    AudioSource& source = AwakeSource(&chirp_);
    source.loop = true;
    source.Play();
    // 120 ticks are four times the length of the clip.
    world_.Ticks(120);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeChangedWhilePlayingReachesTheBackend) {
    AudioSource& source = AwakeSource(&tune_);
    source.Play();
    world_.Ticks(1);
    source.volume = 0.4f;
    world_.Ticks(1);
    // Pause is called to get a fresh request into the log; its volume must be the new 0.4 and not
    // the one the clip started with.
    source.Pause();
    EXPECT_FLOAT_EQ(lastRequest().volume, 0.4f);
}

TEST_F(AudioSourceTest, SourcesOfTwoObjectsAreSeparate) {
    AudioSource& first = AwakeSource(&tune_);
    AudioSource& second = AwakeSource(&tune_);
    first.Play();
    second.Play();
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    // The first two requests are the two Play calls, since waking logged none.
    EXPECT_NE(backend().requests()[0].source, backend().requests()[1].source);
}

TEST_F(AudioSourceTest, MarkAsMusicNamesItsOwnSource) {
    // This other source comes first, so that the music's id is not simply the first one given out.
    AwakeSource(&chirp_);
    AudioSource& music = AwakeSource(&tune_);
    music.MarkAsMusic();
    music.Play();
    EXPECT_EQ(backend().musicSource(), lastRequest().source);
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsSource) {
    AudioSource& source = AwakeSource(&tune_);
    source.Play();
    // The id is taken while the source still exists. After Destroy the reference must not be used,
    // so the backend is asked by id.
    const int id = lastRequest().source;
    world_.engine().world().Destroy(*object_);
    world_.Ticks(1);
    EXPECT_FALSE(backend().IsPlaying(id));
}

// Reads fields as a scene file would give them.
class AudioSourceFields : public AudioSourceTest {
protected:
    // The least a field reader needs: the world, for looking up clips, and no objects, as none of
    // the fields read here refers to one.
    class Context final : public ReadContext {
    public:
        explicit Context(World& world) : world_(world) {}
        GameObject* ResolveObject(std::string_view) override { return nullptr; }
        World& world() override { return world_; }

    private:
        World& world_;
    };

    void SetUp() override {
        // The process id keeps test processes running side by side from overwriting each other's
        // file.
        file_ = std::filesystem::temp_directory_path() / ("skyquill_source_" + std::to_string(::getpid()) + ".json");
        std::ofstream(file_) << R"({"Beep": {"layers": [{"wave": "sine", "duration": 0.1, "freq": 660}]}})";
        // The recipe has to be loaded before a test reads a clip field, because the name "Beep" is
        // looked up among the loaded clips.
        world_.engine().audio().clips().LoadRecipes(file_);
        object_ = &world_.Spawn("Speaker");
    }
    void TearDown() override { std::filesystem::remove(file_); }

    // Takes the registry's way in: the type by its typeid, the field by its name, then the field's
    // own reader. A FieldError from the reader passes through to the test. A failed ASSERT leaves
    // this helper alone, and the calling test goes on.
    void Read(AudioSource& source, const char* field, const nlohmann::json& value) {
        const TypeInfo* type = world_.registry().Find(typeid(AudioSource));
        ASSERT_NE(type, nullptr);
        const FieldInfo* info = type->FindField(field);
        ASSERT_NE(info, nullptr) << field;
        info->read(&source, value, context_);
    }

    std::filesystem::path file_;
    Context context_{world_.engine().world()};
};

// Reading turns a name into the very clip the library holds, and writing turns it back into the
// name. JSON null clears the field and a null clip is written as null.
TEST_F(AudioSourceFields, ClipIsReadByName) {
    AudioSource& source = *object_->AddComponent<AudioSource>();
    Read(source, "clip", "Beep");
    ASSERT_NE(source.clip, nullptr);
    EXPECT_EQ(source.clip, world_.engine().audio().clips().Find("Beep"));
    EXPECT_EQ(Written<const AudioClip*>(source.clip), "Beep");
    Read(source, "clip", nullptr);
    EXPECT_EQ(source.clip, nullptr);
    EXPECT_TRUE(Written<const AudioClip*>(source.clip).is_null());
}

TEST_F(AudioSourceFields, BadClipValueIsAFieldError) {
    struct Case {
        nlohmann::json value;
        const char* says;
    };
    AudioSource& source = *object_->AddComponent<AudioSource>();
    // A name with no recipe and a value that is no text each need their own message.
    for (const Case& c : {Case{"Boop", "no sound named Boop"}, Case{5, "expected a sound name"}}) {
        try {
            Read(source, "clip", c.value);
            // Reached when the bad value was accepted without an exception.
            ADD_FAILURE() << "read " << c.value.dump();
        } catch (const FieldError& e) {
            EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
        }
    }
}

TEST_F(AudioSourceFields, DesignerSettingsAreRead) {
    AudioSource& source = *object_->AddComponent<AudioSource>();
    Read(source, "volume", 0.25);
    Read(source, "loop", true);
    Read(source, "playOnAwake", false);
    EXPECT_FLOAT_EQ(source.volume, 0.25f);
    EXPECT_TRUE(source.loop);
    EXPECT_FALSE(source.playOnAwake);
}

}  // namespace
}  // namespace engine
