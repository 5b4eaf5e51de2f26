/*
 * Drives the silent audio backend, which plays nothing aloud but keeps track of which sources
 * would be sounding as time is advanced by hand. A table of scenarios runs short scripts of
 * actions and checks against one source. Further tests cover several sources, the record of
 * requests and the listener that hears them. The last test puts a speaker behind the backend and
 * checks that requests reach it under the speaker's own source ids, while IsPlaying is still
 * answered by the silent backend.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// The clip's length comes from its sample count, seconds times the sample rate with any fraction
// cut off. The constant sample value has no bearing on the timing, and 0 seconds gives a clip
// without samples.
AudioClip ClipOf(std::string name, double seconds) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), int16_t{8192});
    return clip;
}

// One action on a single source, or a check of whether it sounds.
struct Step {
    enum Op { Play, PlayLooping, OneShot, Advance, Ticks, Pause, Resume, Stop, Sounding, Silent };
    Op op;
    // Stays 0 for operations that take no amount, so a table row can be written as just
    // {S::Pause}.
    double amount = 0.0;  // clip seconds, seconds advanced, or ticks
};

struct Scenario {
    // Also used as the test's name, so it must be unique in the table and made of letters, digits
    // or underscores.
    std::string name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case in
// place of the object's contents.
void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

class NullBackendScenario : public ::testing::TestWithParam<Scenario> {
protected:
    // The index serves the failure messages alone: one script often repeats the same check, and
    // the number tells which of them failed.
    void Run(const Step& step, std::size_t index) {
        switch (step.op) {
            case Step::Play: backend_.Play(source_, NewClip(step.amount), 1.0f, false); break;
            case Step::PlayLooping: backend_.Play(source_, NewClip(step.amount), 1.0f, true); break;
            case Step::OneShot: backend_.PlayOneShot(source_, NewClip(step.amount), 1.0f); break;
            case Step::Advance: backend_.Advance(step.amount); break;
            case Step::Ticks:
                // A tick is a 60th of a second, so 30 of them make up a 0.5 s clip. A 60th has no
                // exact binary form, so the sum may miss 0.5 by a rounding error, and the backend
                // must still end the clip on the 30th tick.
                for (int i = 0; i < static_cast<int>(step.amount); ++i) backend_.Advance(1.0 / 60.0);
                break;
            case Step::Pause: backend_.Pause(source_); break;
            case Step::Resume: backend_.Resume(source_); break;
            case Step::Stop: backend_.Stop(source_); break;
            case Step::Sounding: EXPECT_TRUE(backend_.IsPlaying(source_)) << "at step " << index; break;
            case Step::Silent: EXPECT_FALSE(backend_.IsPlaying(source_)) << "at step " << index; break;
        }
    }

    // Each play gets a clip of its own. A deque keeps references to its elements valid when it
    // grows at the end, where a vector could move the clips handed out earlier.
    const AudioClip& NewClip(double seconds) { return clips_.emplace_back(ClipOf("Clip", seconds)); }

    NullAudioBackend backend_;
    // Members are initialised in the order they are declared, so backend_ must stay above this
    // line.
    int source_ = backend_.RegisterSource();
    std::deque<AudioClip> clips_;
};

// The checks in Run don't end the test, so a script goes on to its last step after a failure.
TEST_P(NullBackendScenario, SoundsWhileAVoiceHasTimeLeft) {
    const std::vector<Step>& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) Run(steps[i], i);
}

using S = Step;

INSTANTIATE_TEST_SUITE_P(
    Voices, NullBackendScenario,
    ::testing::Values(
        Scenario{"NothingPlayedIsSilent", {{S::Silent}, {S::Advance, 1}, {S::Silent}}},
        Scenario{
            "OneShotSoundsForItsLength",
            {{S::OneShot, 0.5}, {S::Sounding}, {S::Advance, 0.49}, {S::Sounding}, {S::Advance, 0.02}, {S::Silent}}},
        Scenario{"TicksAddingUpToTheLengthEndIt",
                 {{S::Play, 0.5}, {S::Ticks, 29}, {S::Sounding}, {S::Ticks, 1}, {S::Silent}}},
        Scenario{"PauseKeepsTheRemainingTime",
                 {{S::Play, 0.5},
                  {S::Advance, 0.2},
                  {S::Pause},
                  {S::Silent},
                  {S::Advance, 5},
                  {S::Silent},
                  {S::Resume},
                  {S::Sounding},
                  {S::Advance, 0.29},
                  {S::Sounding},
                  {S::Advance, 0.02},
                  {S::Silent}}},
        Scenario{"PauseHoldsOneShotsToo",
                 {{S::OneShot, 0.5}, {S::Pause}, {S::Advance, 1}, {S::Resume}, {S::Advance, 0.4}, {S::Sounding}}},
        Scenario{"PlayRestartsTheClip",
                 {{S::Play, 0.5},
                  {S::Advance, 0.4},
                  {S::Play, 0.5},
                  {S::Advance, 0.4},
                  {S::Sounding},
                  {S::Advance, 0.11},
                  {S::Silent}}},
        Scenario{"PlayCutsTheClipBefore",
                 {{S::Play, 1}, {S::Advance, 0.1}, {S::Play, 0.2}, {S::Advance, 0.3}, {S::Silent}}},
        Scenario{"PlayAfterTheEndStartsOver", {{S::Play, 0.2}, {S::Advance, 0.3}, {S::Play, 0.2}, {S::Sounding}}},
        Scenario{
            "StopEndsEveryVoice",
            {{S::Play, 1}, {S::OneShot, 1}, {S::OneShot, 1}, {S::Stop}, {S::Silent}, {S::Advance, 0.1}, {S::Silent}}},
        Scenario{"StopEndsAPausedVoice", {{S::Play, 1}, {S::Pause}, {S::Stop}, {S::Resume}, {S::Silent}}},
        Scenario{"LoopKeepsPlaying", {{S::PlayLooping, 0.5}, {S::Advance, 10}, {S::Sounding}, {S::Stop}, {S::Silent}}},
        Scenario{"PausedLoopResumes",
                 {{S::PlayLooping, 0.5}, {S::Pause}, {S::Silent}, {S::Resume}, {S::Advance, 3}, {S::Sounding}}},
        Scenario{"OneShotsOverlap",
                 {{S::OneShot, 0.5},
                  {S::Advance, 0.3},
                  {S::OneShot, 0.5},
                  {S::Advance, 0.3},
                  {S::Sounding},
                  {S::Advance, 0.21},
                  {S::Silent}}},
        Scenario{"PlayLeavesOneShotsSounding",
                 {{S::OneShot, 1}, {S::Play, 0.2}, {S::Advance, 0.5}, {S::Sounding}, {S::Advance, 0.51}, {S::Silent}}},
        Scenario{"EmptyClipNeverSounds",
                 {{S::Play, 0}, {S::Silent}, {S::PlayLooping, 0}, {S::Advance, 0.1}, {S::Silent}}}),
    [](const auto& row) { return row.param.name; });

class NullBackend : public ::testing::Test {
protected:
    NullAudioBackend backend_;
    AudioClip click_ = ClipOf("Click", 0.1);
    AudioClip tune_ = ClipOf("Tune", 2.0);
};

TEST_F(NullBackend, SourcesSoundIndependently) {
    const int first = backend_.RegisterSource();
    const int second = backend_.RegisterSource();
    EXPECT_NE(first, second);
    backend_.Play(first, tune_, 1.0f, false);
    backend_.Play(second, click_, 1.0f, false);
    backend_.Stop(first);
    EXPECT_FALSE(backend_.IsPlaying(first));
    EXPECT_TRUE(backend_.IsPlaying(second));
    // Longer than the 0.1 s click, so the second source ends by itself without a Stop.
    backend_.Advance(0.2);
    EXPECT_FALSE(backend_.IsPlaying(second));
}

TEST_F(NullBackend, ReleasedSourceFallsSilentAndIgnoresRequests) {
    const int source = backend_.RegisterSource();
    backend_.SetMusicSource(source);
    backend_.Play(source, tune_, 1.0f, true);
    backend_.ReleaseSource(source);
    EXPECT_FALSE(backend_.IsPlaying(source));
    // A source id of 0 stands for no music source, so releasing the music source must clear the
    // setting.
    EXPECT_EQ(backend_.musicSource(), 0);
    // Counted after the release, so the comparison below covers just the two requests made on the
    // released source.
    const std::size_t recorded = backend_.requests().size();
    backend_.Play(source, tune_, 1.0f, false);
    backend_.PlayOneShot(source, click_, 1.0f);
    EXPECT_FALSE(backend_.IsPlaying(source));
    EXPECT_EQ(backend_.requests().size(), recorded);
    // Ids are not handed out again straight away; otherwise someone still holding the old id would
    // control the new source.
    EXPECT_NE(backend_.RegisterSource(), source);
}

TEST_F(NullBackend, RecordsEveryRequestInOrder) {
    const int music = backend_.RegisterSource();
    const int effects = backend_.RegisterSource();
    std::vector<AudioRequest> heard;
    backend_.SetListener([&](const AudioRequest& r) { heard.push_back(r); });

    backend_.Play(music, tune_, 0.5f, true);
    backend_.PlayOneShot(effects, click_, 0.8f);
    // Leaves no request of its own, which is why seven calls give six entries below. The new
    // volume shows in the later requests on this source, 0.3 in place of the 0.5 it was played
    // with.
    backend_.SetVolume(music, 0.3f);
    backend_.Pause(music);
    backend_.Resume(music);
    backend_.Stop(effects);
    backend_.Stop(music);

    // A Stop, Pause or Resume carries the clip and volume given to Play or SetVolume. The effects
    // source had just a one-shot, so its Stop has an empty clip name and volume 1, not Click and
    // 0.8.
    const std::vector<AudioRequest> expected = {
        {AudioRequest::Play, music, "Tune", 0.5f},  {AudioRequest::OneShot, effects, "Click", 0.8f},
        {AudioRequest::Pause, music, "Tune", 0.3f}, {AudioRequest::Resume, music, "Tune", 0.3f},
        {AudioRequest::Stop, effects, "", 1.0f},    {AudioRequest::Stop, music, "Tune", 0.3f},
    };
    EXPECT_EQ(backend_.requests(), expected);
    EXPECT_EQ(heard, expected);
}

// An hour of play that no script checks must not grow the backend.
TEST_F(NullBackend, KeepsNoRequestsWhenToldSoButStillReportsThem) {
    const int source = backend_.RegisterSource();
    int heard = 0;
    backend_.SetListener([&](const AudioRequest&) { ++heard; });
    backend_.KeepRequests(false);
    // Time is never advanced here, so none of the voices run out before the IsPlaying check.
    for (int i = 0; i < 1000; ++i) backend_.PlayOneShot(source, click_, 1.0f);
    EXPECT_TRUE(backend_.requests().empty());
    EXPECT_EQ(heard, 1000);
    EXPECT_TRUE(backend_.IsPlaying(source)) << "voices are kept either way";
}

TEST_F(NullBackend, DroppedRequestsAreTheOldestOnes) {
    const int source = backend_.RegisterSource();
    backend_.Play(source, tune_, 1.0f, false);
    backend_.PlayOneShot(source, click_, 1.0f);
    backend_.Stop(source);
    backend_.DropRequests(2);
    ASSERT_EQ(backend_.requests().size(), 1u);
    EXPECT_EQ(backend_.requests()[0].kind, AudioRequest::Stop);
    // Asking to drop more than the one request left is allowed and empties the list.
    backend_.DropRequests(5);
    EXPECT_TRUE(backend_.requests().empty());
}

TEST_F(NullBackend, RemembersTheMusicSource) {
    EXPECT_EQ(backend_.musicSource(), 0);
    const int music = backend_.RegisterSource();
    backend_.SetMusicSource(music);
    EXPECT_EQ(backend_.musicSource(), music);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A speaker that notes each request with its own source ids (from 100), and
// never says it plays.
class NotingSpeaker final : public AudioBackend {
public:
    // The notes belong to the test, not to the speaker. The backend takes ownership of the
    // speaker, and the test can still read what was noted, as long as the vector outlives the
    // calls.
    explicit NotingSpeaker(std::vector<std::string>& notes) : notes_(notes) {}
    int RegisterSource() override {
        notes_.push_back("register " + std::to_string(next_));
        return next_++;
    }
    void ReleaseSource(int source) override { Note("release", source); }
    // The volume is cut to four characters to give a fixed text: 0.5 becomes "0.500000" and then
    // "0.50".
    void Play(int source, const AudioClip& clip, float volume, bool loop) override {
        Note("play", source, clip.name + " " + std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    }
    // The volume is left out of the note, so the test below doesn't check it for one-shots.
    void PlayOneShot(int source, const AudioClip& clip, float) override { Note("one-shot", source, clip.name); }
    void Stop(int source) override { Note("stop", source); }
    void Pause(int source) override { Note("pause", source); }
    void Resume(int source) override { Note("resume", source); }
    // Always false, so a backend that passed the question on to its speaker would fail the test's
    // IsPlaying checks.
    bool IsPlaying(int) const override { return false; }
    void SetVolume(int source, float volume) override { Note("volume", source, std::to_string(volume).substr(0, 4)); }
    void SetMusicSource(int source) override { Note("music", source); }
    void Advance(double) override {}

private:
    // Joins the parts with single spaces and adds no trailing space when more is empty, as in
    // "stop 101". The test compares whole strings, so the spacing counts.
    void Note(const std::string& what, int source, const std::string& more = "") {
        notes_.push_back(what + " " + std::to_string(source) + (more.empty() ? "" : " " + more));
    }
    std::vector<std::string>& notes_;
    // Starting at 100 sets these ids apart from the small ones of the silent backend, so an id
    // passed on untranslated shows up in the notes.
    int next_ = 100;
};

// A recorded run hears every request through the speaker, on the speaker's
// own ids, for sources made before and after it came; what the game is told
// (whether a source plays) is still the silent backend's answer.
TEST(NullAudioBackend, PlaysEveryRequestThroughASpeakerButAnswersItself) {
    const AudioClip music = ClipOf("Music", 2.0), tap = ClipOf("Tap", 0.1);
    std::vector<std::string> notes;
    NullAudioBackend backend;
    const int early = backend.RegisterSource();
    backend.SetMusicSource(early);
    // The source made earlier is registered with the speaker now and then named as its music
    // source, which gives the first two notes, "register 100" and "music 100".
    backend.PlayThrough(std::make_unique<NotingSpeaker>(notes));
    const int late = backend.RegisterSource();
    backend.Play(early, music, 0.5f, true);
    backend.PlayOneShot(late, tap, 1.0f);
    backend.SetVolume(early, 0.25f);
    backend.Pause(early);
    backend.Resume(early);
    EXPECT_TRUE(backend.IsPlaying(early));
    EXPECT_TRUE(backend.IsPlaying(late));
    backend.Stop(late);
    backend.ReleaseSource(late);
    // This id was never registered, so the speaker must hear nothing: the expected notes end with
    // "release 101".
    backend.ReleaseSource(7);
    EXPECT_EQ(notes, (std::vector<std::string>{"register 100", "music 100", "register 101", "play 100 Music 0.50 loop",
                                               "one-shot 101 Tap", "volume 100 0.25", "pause 100", "resume 100",
                                               "stop 101", "release 101"}));
}

}  // namespace
}  // namespace engine
