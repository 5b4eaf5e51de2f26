/*
 * Runs the program's start, frames and finish against a pretend machine, without a real window or
 * sound device. FakePlatform hands out a display that steps its own clock and calls the client a
 * set number of times, and it keeps pointers to what was opened so that tests can compare them
 * with what the session uses. A test sets the platform and options first, then builds a Boot or
 * calls RunWindowed, and scripts the player through a callback after each frame. The replay tests
 * first record a headless run and compare the closing lines of later runs with it.
 */
#include "app/Boot.h"

#include "app/HeadlessRun.h"
#include "app/ReplayFile.h"
#include "app/WindowedRun.h"
#include "support/TempDir.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PictureWriter.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AppServices.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedSocialClient.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// Counts the clips it was asked to play.
class CountingBackend final : public engine::AudioBackend {
public:
    // Source ids count up from 1.
    int RegisterSource() override { return ++sources; }
    void ReleaseSource(int) override {}
    void Play(int, const engine::AudioClip&, float, bool) override { ++plays; }
    void PlayOneShot(int, const engine::AudioClip&, float) override { ++plays; }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    bool IsPlaying(int) const override { return false; }
    void SetVolume(int, float) override {}
    void SetMusicSource(int) override {}
    void Advance(double) override {}

    int sources = 0;
    int plays = 0;
};

// Time stands still except when FrameDisplay adds a frame's length, so a run does not depend on
// how fast the test machine is.
class StepClock final : public engine::Clock {
public:
    double Seconds() const override { return now; }
    double now = 0.0;
};

using AfterFrame = std::function<void(int frame)>;

// Runs a frame each 1/60 s until the client's Frame says the run is over,
// or until `frames` have run (the player closes the window then).
class FrameDisplay final : public engine::Display {
public:
    FrameDisplay(StepClock& clock, int frames, const AfterFrame& afterFrame)
        : clock_(clock), frames_(frames), afterFrame_(afterFrame) {}

    void Run(engine::FrameClient& client) override {
        // The order within a frame matters: time moves, the client runs, then the callback. What
        // the callback queues or asks for is therefore seen by the next frame, and the frame in
        // which the client ends the run gets no callback.
        for (int frame = 0; frame < frames_; ++frame) {
            clock_.now += 1.0 / 60.0;
            if (!client.Frame()) {
                endedByClient = true;
                return;
            }
            if (afterFrame_) afterFrame_(frame);
        }
    }
    void Draw(const engine::DrawList&, std::span<const engine::DrawItem>) override {}
    void SaveScreenshot(const fs::path&) override {}

    // Tells the two endings apart: true when Frame said the run was over, false when the frames
    // ran out.
    bool endedByClient = false;

private:
    StepClock& clock_;
    int frames_;
    // A reference to the platform's own member, so a test may set the callback after the display
    // is open, as the unsaved preferences test does. The platform must outlive the display for the
    // same reason.
    const AfterFrame& afterFrame_;
};

// A machine as the test sets it up: with or without a display and a sound
// device, opening addresses or refusing to.
class FakePlatform final : public engine::Platform {
public:
    const engine::Clock& clock() const override { return clock_; }
    engine::AdNetwork& ads() override { return ads_; }
    engine::SocialClient& social() override { return social_; }
    void ConfigureClients(const engine::Settings& settings) override { configuredSettings = &settings; }
    std::unique_ptr<engine::AudioBackend> OpenAudio(const engine::ClipLibrary&, std::string& error) override {
        // Noted before the check for a device, so the opening thread is known even when the
        // opening fails.
        audioThread = std::this_thread::get_id();
        if (!hasSound) {
            error = "no device";
            return nullptr;
        }
        auto backend = std::make_unique<CountingBackend>();
        // The caller owns the backend. This pointer is for looking at it and is valid only as long
        // as its owner keeps the backend.
        openedBackend = backend.get();
        return backend;
    }
    bool opensAudioAside() const override { return audioAside; }
    bool OpenUrl(const std::string& url, std::string& error) override {
        openedUrls.push_back(url);
        if (!opensUrls) error = "refused";
        return opensUrls;
    }
    void SetClipboardText(const std::string&) override {}
    bool hasKeyboard() const override { return keyboard; }
    void ShowError(const std::string& message) override { shownErrors.push_back(message); }
    std::unique_ptr<engine::Display> OpenDisplay(const DisplayOptions& options, engine::InputSystem& input) override {
        // Thrown before anything is noted, so a failed opening leaves displayInput and
        // openedDisplay as they were.
        if (!hasDisplay) throw std::runtime_error("no display here");
        displayOptions = options;
        displayInput = &input;
        auto display = std::make_unique<FrameDisplay>(clock_, frames, afterFrame);
        openedDisplay = display.get();
        return display;
    }

    // What the test sets. The frame count is copied when the display opens, so it must be set
    // before that, while opensUrls is read afresh at each address.
    bool hasDisplay = true;
    bool hasSound = true;
    bool audioAside = false;
    bool opensUrls = true;
    bool keyboard = true;
    int frames = 10;
    AfterFrame afterFrame;

    // What the platform saw. The pointers stay null until the call that fills them, which lets
    // tests show that a device has not been opened yet.
    const engine::Settings* configuredSettings = nullptr;
    std::thread::id audioThread;
    CountingBackend* openedBackend = nullptr;
    DisplayOptions displayOptions;
    engine::InputSystem* displayInput = nullptr;
    FrameDisplay* openedDisplay = nullptr;
    std::vector<std::string> openedUrls;
    std::vector<std::string> shownErrors;

private:
    StepClock clock_;
    engine::ScriptedAdNetwork ads_;
    engine::ScriptedSocialClient social_;
};

class BootTest : public ::testing::Test {
protected:
    // Preferences go to the temporary folder, so a test starts without a file unless it makes one,
    // and the file's existence shows that a run saved.
    BootTest() { options.prefs = dir / "prefs.json"; }

    std::string ReadFile(const fs::path& file) {
        // A file that cannot be opened reads as empty text, so a search in it fails instead of
        // throwing.
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A Boot made in a test body is destroyed before these members, so the clock and callback its
    // display refers to are still there when it goes.
    engine::testing::TempDir dir;
    Options options;
    FakePlatform platform;
    std::ostringstream err;
};

TEST_F(BootTest, TheDisplayFeedsTheEngineAndTheClientsAreTheSessionsAndConfigured) {
    Boot boot(platform, options, err);
    Session& session = boot.session();
    // Addresses are compared here and below: the session must use the very objects the platform
    // was given or handed out, not equal copies.
    EXPECT_EQ(platform.displayInput, &session.engine().input());
    EXPECT_EQ(platform.displayOptions.spritesFolder, session.engine().options().assetsDir / "sprites");
    EXPECT_EQ(platform.configuredSettings, &session.services().settings());
    EXPECT_EQ(&session.services().app().ads(), &platform.ads());
    EXPECT_EQ(&session.services().app().social(), &platform.social());
    EXPECT_EQ(&session.engine().audio().backend(), platform.openedBackend);
    EXPECT_EQ(err.str(), "");
}

// The browser's page has one thread: a device opened on another would never answer.
TEST_F(BootTest, TheSoundOpensBesideTheDisplayOnlyWhereThePlatformAllows) {
    for (const bool aside : {true, false}) {
        platform.audioAside = aside;
        // Built anew in each pass, since the devices are opened as the Boot is constructed. It is
        // gone before the next pass changes the platform.
        Boot boot(platform, options, err);
        EXPECT_EQ(platform.audioThread != std::this_thread::get_id(), aside) << "aside " << aside;
        EXPECT_EQ(&boot.session().engine().audio().backend(), platform.openedBackend);
    }
}

// The hints name keys only where the machine has them.
TEST_F(BootTest, TheGameHearsWhetherTheMachineHasAKeyboard) {
    for (const bool keyboard : {false, true}) {
        platform.keyboard = keyboard;
        Boot boot(platform, options, err);
        EXPECT_EQ(boot.session().services().app().hasKeyboard(), keyboard) << "keyboard " << keyboard;
    }
}

TEST_F(BootTest, WithoutASoundDeviceTheGamePlaysSilentAndSaysSo) {
    platform.hasSound = false;
    Boot boot(platform, options, err);
    // A missing device is no failure to start: a silent backend takes its place and the platform's
    // reason goes into the message.
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&boot.session().engine().audio().backend()), nullptr);
    EXPECT_EQ(err.str(), "skyquill: no sound (no device)\n");
}

TEST_F(BootTest, WithATraceTheTraceHearsWhatThePlatformPlays) {
    options.trace = (dir / "trace.jsonl").string();
    {
        Boot boot(platform, options, err);
        engine::Engine& engine = boot.session().engine();
        const engine::AudioClip* music = engine.audio().clips().Find("Music");
        ASSERT_NE(music, nullptr);
        engine::AudioBackend& backend = engine.audio().backend();
        // Played through the engine's backend, not the platform's. The count of 1 shows that the
        // sound is passed on exactly once, and the trace must name it as well.
        backend.Play(backend.RegisterSource(), *music, 1.0f, true);
        EXPECT_EQ(platform.openedBackend->plays, 1);
    }
    // Read after the block has destroyed the Boot, so the trace is no longer being written.
    EXPECT_NE(ReadFile(dir / "trace.jsonl").find(R"("sound":"Music")"), std::string::npos);
}

TEST_F(BootTest, StoreAddressesOpenThroughThePlatformAndARefusalIsReported) {
    Boot boot(platform, options, err);
    boot.session().services().app().OpenURL("https://example.org/a");
    EXPECT_EQ(err.str(), "");
    // Flipped while the Boot is alive, so the same session meets one address that opens and one
    // that is refused. Both must have reached the platform.
    platform.opensUrls = false;
    boot.session().services().app().OpenURL("https://example.org/b");
    EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
    EXPECT_EQ(err.str(), "skyquill: cannot open https://example.org/b: refused\n");
}

// The game's own quit ends the frames from inside one; closing the window
// ends them from outside. Either is an orderly exit.
TEST_F(BootTest, AQuitByTheGameOrAClosedWindowEndsTheRunWithTheGameSaved) {
    for (const bool quitByGame : {true, false}) {
        // Removes what the previous pass saved, or the last check could pass on an old file. In
        // the first pass there is nothing to remove, which is no error.
        fs::remove(*options.prefs);
        // The callback has to be set before the Boot exists, so it reaches it through this
        // pointer, which is filled in before Run makes the first call.
        Boot* running = nullptr;
        platform.afterFrame = [&](int frame) {
            if (quitByGame && frame == 2) running->session().services().app().Quit();
        };
        Boot boot(platform, options, err);
        running = &boot;
        boot.Run();
        EXPECT_EQ(platform.openedDisplay->endedByClient, quitByGame);
        // The quit comes after frames 0, 1 and 2 have ticked, and the next frame ends the run
        // without a tick, which gives 3. A closed window lets all 10 frames tick.
        EXPECT_EQ(boot.session().engine().tickCount(), quitByGame ? 3 : platform.frames);
        EXPECT_EQ(boot.Finish(), kExitOk);
        EXPECT_TRUE(fs::exists(*options.prefs));
    }
}

// The game's quit finishes the run inside its last frame, and the desktop
// finishes it again once the frames are over.
TEST_F(BootTest, PreferencesThatCannotBeSavedAreReportedOnce) {
    options.prefs = dir / "a-folder" / "prefs.json";
    Boot boot(platform, options, err);
    platform.afterFrame = [&](int) {
        fs::remove_all(dir / "a-folder");  // the folder turns into a file during the run
        std::ofstream(dir / "a-folder") << "not a folder";
        // Asked for after the first frame, once the folder's place is taken by a file and the
        // preferences have nowhere to go.
        boot.session().services().app().Quit();
    };
    boot.Run();
    EXPECT_EQ(boot.Finish(), kExitNotSaved);
    const std::string said = err.str();
    const std::string message = "skyquill: the preferences were not saved";
    const auto first = said.find(message);
    ASSERT_NE(first, std::string::npos) << said;
    // The search goes on one character after the first find, so a second copy of the message
    // anywhere later fails the test.
    EXPECT_EQ(said.find(message, first + 1), std::string::npos) << said;
}

TEST_F(BootTest, AWindowedRunThatCannotStartShowsThePlayerWhy) {
    platform.hasDisplay = false;
    // The exception from OpenDisplay must come back as an exit code. The log gets the message with
    // the program's name before it, the player gets the bare message, and no preferences are
    // written for a run that never began.
    EXPECT_EQ(RunWindowed(platform, options, err), kExitBadInput);
    EXPECT_EQ(err.str(), "skyquill: no display here\n");
    EXPECT_EQ(platform.shownErrors, std::vector<std::string>{"no display here"});
    EXPECT_FALSE(fs::exists(*options.prefs));
}

// The page's start: each part in a turn of its own, nothing of the next
// done early, and a part that fails says why as a launch does.
TEST_F(BootTest, ABootInPartsOpensTheDevicesOnlyInTheirPartAndReportsTheirFailure) {
    std::unique_ptr<Boot> boot = Boot::Open(platform, options, err);
    ASSERT_NE(boot, nullptr) << err.str();
    // Both still null: opening the Boot has not touched the display or the sound.
    EXPECT_EQ(platform.displayInput, nullptr);
    EXPECT_EQ(platform.openedBackend, nullptr);
    ASSERT_TRUE(boot->OpenDevicesOrReport()) << err.str();
    EXPECT_EQ(platform.displayInput, &boot->session().engine().input());
    EXPECT_EQ(&boot->session().engine().audio().backend(), platform.openedBackend);
    EXPECT_TRUE(boot->RunOrReport()) << err.str();
    EXPECT_EQ(boot->Finish(), kExitOk);

    platform.hasDisplay = false;
    std::unique_ptr<Boot> blind = Boot::Open(platform, options, err);
    ASSERT_NE(blind, nullptr);
    EXPECT_FALSE(blind->OpenDevicesOrReport());
    // The whole log is compared, so this also shows that the first boot above reported nothing.
    EXPECT_EQ(err.str(), "skyquill: no display here\n");
    EXPECT_EQ(platform.shownErrors, std::vector<std::string>{"no display here"});
}

TEST_F(BootTest, AWindowedRunThatEndsSavesAndGivesZero) {
    EXPECT_EQ(RunWindowed(platform, options, err), kExitOk);
    EXPECT_TRUE(fs::exists(*options.prefs));
    EXPECT_TRUE(platform.shownErrors.empty());
}

// A run of the built-in player recorded headless, for the window to play.
class WindowReplayTest : public BootTest {
protected:
    static constexpr int64_t kRecordedTicks = 900;

    WindowReplayTest() {
        Options recording;
        recording.headless = true;
        recording.scene = 1;
        recording.seed = 3;
        recording.seedGiven = true;
        recording.autoplay = true;
        recording.ticks = kRecordedTicks;
        recording.prefs = dir / "recording-prefs.json";
        recording.record = dir / "run.replay";
        std::ostringstream out, recordingErr;
        // An EXPECT because gtest's ASSERT macros cannot be used in a constructor. The recording's
        // log is shown if it fails.
        EXPECT_EQ(RunHeadless(recording, pictures, out, recordingErr), kExitOk) << recordingErr.str();
        recordedOutcome = Outcome(out.str(), "recorded: ");
        // Drops the preference file set by BootTest. A test that needs one names its own.
        options.prefs.reset();
        options.replay = dir / "run.replay";
    }

    // The line after `prefix`, as a run ends.
    static std::string Outcome(const std::string& said, const std::string& prefix) {
        const std::size_t at = said.find(prefix);
        // Without the prefix the whole output is returned behind a note, so the comparison fails
        // and shows what was said instead.
        if (at == std::string::npos) return "none in: " + said;
        const std::size_t start = at + prefix.size();
        // From "replay: abc" and a line end this gives "abc". If no line end follows, the length
        // is larger than the text and substr stops at its end.
        return said.substr(start, said.find('\n', start) - start);
    }

    // The trace's scene loads and raised channels.
    static std::string GameLines(const std::string& trace) {
        std::istringstream lines(trace);
        std::string kept;
        for (std::string line; std::getline(lines, line);) {
            // A line is kept if it has an "event" or a "scene" key. Lines about sounds and clients
            // are dropped, as they may differ between two runs of the same play.
            const bool own =
                line.find("\"event\":") != std::string::npos || line.find("\"scene\":") != std::string::npos;
            if (own) kept += line + "\n";
        }
        return kept;
    }

    struct NoPictures final : engine::PictureWriter {
        void Write(const engine::DrawList&, const fs::path&, const fs::path&) override {}
    } pictures;
    std::string recordedOutcome;
};

// The window plays the replay at real speed, a tick a frame, to its last
// tick; the player's touches on the window go aside and change nothing.
TEST_F(WindowReplayTest, TheWindowPlaysTheReplayToItsEndWhateverThePlayerTouches) {
    // Twice the 900 ticks recorded, so the window has frames to spare and the end must come from
    // the replay itself.
    platform.frames = 2 * kRecordedTicks;
    platform.afterFrame = [this](int frame) {
        platform.displayInput->QueueTouchDown(0, {1400.0f, 540.0f});
        if (frame % 2) platform.displayInput->QueueTouchUp(0, {1400.0f, 540.0f});
    };
    Boot boot(platform, options, err);
    // While a replay plays, the window feeds an input system other than the engine's. That is what
    // keeps the touches queued above out of the game.
    EXPECT_NE(platform.displayInput, &boot.session().engine().input());
    boot.Run();
    EXPECT_TRUE(platform.openedDisplay->endedByClient);
    EXPECT_EQ(boot.session().engine().tickCount(), kRecordedTicks);
    EXPECT_EQ(boot.Finish(), kExitOk);
    EXPECT_EQ(Outcome(err.str(), "replay: "), recordedOutcome) << err.str();
}

// The page starts a replay from a link's text, written to a file as it is.
TEST_F(WindowReplayTest, TheTextOfALinkPlaysAsTheFileDoes) {
    // The recorded file is loaded and written again in its text form, so both forms hold the same
    // run. A file that did not load would throw at value().
    std::ofstream(dir / "link.txt") << ReplayFile::Load(dir / "run.replay").value().EncodeText();
    options.replay = dir / "link.txt";
    platform.frames = 2 * kRecordedTicks;
    EXPECT_EQ(RunWindowed(platform, options, err), kExitOk);
    EXPECT_EQ(Outcome(err.str(), "replay: "), recordedOutcome) << err.str();
}

// A person's touches in the window, recorded as the window ends, play back
// headless to the same end.
TEST_F(WindowReplayTest, ARunRecordedInTheWindowReplaysHeadlessToTheSameEnd) {
    // The fixture asks for a replay, which has to be cleared before this run can be played by hand
    // and recorded.
    options.replay.reset();
    options.prefs = dir / "window-prefs.json";
    options.scene = 1;
    options.record = dir / "window.replay";
    options.trace = (dir / "window.jsonl").string();
    platform.frames = 1200;
    platform.afterFrame = [this](int frame) {
        engine::InputSystem& hands = *platform.displayInput;
        // The first finger goes down at 300, slides 3.5 further each frame and lifts at frame 60
        // of 90, at 300 + 210 = 510. The second taps elsewhere, down for 3 frames in every 12, so
        // the two overlap most of the time.
        const float sway = static_cast<float>(frame % 90) * 3.5f;
        if (frame % 90 == 0) hands.QueueTouchDown(1, {320.0f, 300.0f});
        if (frame % 90 > 0 && frame % 90 < 60) hands.QueueTouchMove(1, {320.0f, 300.0f + sway});
        if (frame % 90 == 60) hands.QueueTouchUp(1, {320.0f, 300.0f + sway});
        if (frame % 12 == 0) hands.QueueTouchDown(2, {1400.25f, 540.5f});
        if (frame % 12 == 3) hands.QueueTouchUp(2, {1400.25f, 540.5f});
    };
    EXPECT_EQ(RunWindowed(platform, options, err), kExitOk) << err.str();
    const std::string recorded = Outcome(err.str(), "recorded: ");

    // No scene or seed is given here, so matching the window's result depends on what the replay
    // file carries.
    Options replaying;
    replaying.headless = true;
    replaying.replay = dir / "window.replay";
    replaying.trace = (dir / "replayed.jsonl").string();
    std::ostringstream out, replayErr;
    EXPECT_EQ(RunHeadless(replaying, pictures, out, replayErr), kExitOk) << replayErr.str();
    EXPECT_EQ(Outcome(out.str(), "replay: "), recorded);
    // Guards the comparison above: two runs that both stopped early, or never reached a level,
    // would also be equal.
    EXPECT_NE(recorded.find("1200 ticks"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("score "), std::string::npos) << "a level was in play: " << recorded;
    // The game's own lines; the sounds and the clients' lines are the
    // platform's (the fake device says nothing plays, so the music is asked
    // for again and again).
    EXPECT_EQ(GameLines(ReadFile(dir / "replayed.jsonl")), GameLines(ReadFile(dir / "window.jsonl")));
    // Without shots in the trace, two empty lists of lines could pass as the same.
    EXPECT_NE(GameLines(ReadFile(dir / "window.jsonl")).find("OnBulletFired"), std::string::npos);
}

TEST_F(WindowReplayTest, TheBackKeyLeavesTheReplay) {
    platform.frames = 2 * kRecordedTicks;
    platform.afterFrame = [this](int frame) {
        // Queued after the hundredth frame has ticked. The next frame sees the key and ends the
        // run without a tick, which leaves the count at 100.
        if (frame == 99) platform.displayInput->QueueBackKey();
    };
    Boot boot(platform, options, err);
    boot.Run();
    EXPECT_TRUE(platform.openedDisplay->endedByClient);
    EXPECT_EQ(boot.session().engine().tickCount(), 100);
}

TEST_F(WindowReplayTest, AReplayOfOtherAssetsDoesNotOpenTheWindow) {
    const fs::path assets = dir / "assets";
    fs::copy(Session::DefaultAssetsDir(), assets, fs::copy_options::recursive);
    // A line end after the JSON changes no setting, yet the bytes differ from those of the
    // recording, and that is enough for the replay to be refused.
    std::ofstream(assets / "settings.json", std::ios::app) << "\n";
    options.assets = assets;
    EXPECT_EQ(RunWindowed(platform, options, err), kExitBadInput);
    EXPECT_NE(err.str().find("the replay was recorded with other assets"), std::string::npos) << err.str();
    // Still null, so the refusal came before the platform was asked for a display.
    EXPECT_EQ(platform.openedDisplay, nullptr);
}

}  // namespace
}  // namespace app
