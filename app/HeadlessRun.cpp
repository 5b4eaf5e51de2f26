/*
 * Plays a whole run without a display and turns its result into an exit code. RunHeadless reads
 * the replay and the script before it builds a session, so bad input ends the run before any game
 * starts. It then attaches sound, replay and screenshot to the session and lets one of several
 * drivers tick it. Errors thrown on the way go through Fail, while a run that reaches its end goes
 * through FinishOutputs, which closes the outputs and reports what was lost.
 */
#include "app/HeadlessRun.h"

#include "app/BuiltInPlayer.h"
#include "app/Playtest.h"
#include "app/ReplayRun.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"

#include "engine/data/LoadError.h"
#include "engine/platform/PictureWriter.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Trace.h"

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

namespace {

// Returns the code it was given, so a caller can report and leave in one statement. The session is
// null for errors found before it exists; the message then goes to err alone.
int Fail(Session* session, std::ostream& err, const std::string& message, int code) {
    err << "skyquill: " << message << "\n";
    if (session) session->services().trace().Write("error", message);
    return code;
}

// The screenshot asked for: taken once; a picture that cannot be written
// lets the run go on and is reported as it ends.
struct Screenshot {
    // True once a picture was tried, even if the write failed; problem then holds the reason, and
    // stays empty otherwise.
    bool taken = false;
    std::string problem;
};

void TakeScreenshot(Session& session, engine::PictureWriter& pictures, const std::filesystem::path& file,
                    Screenshot& shot) {
    engine::Engine& engine = session.engine();
    engine::DrawList list;
    list.Build(engine.world());
    // Set before the write, so that after a failure neither the tick callback nor FinishScreenshot
    // tries again.
    shot.taken = true;
    try {
        pictures.Write(list, engine.options().assetsDir / "sprites", file);
    } catch (const std::runtime_error& e) {
        shot.problem = std::string("the screenshot was not written: ") + e.what();
    }
}

// --screenshot at --at-tick N: once tick N has run (N = 0: before the first tick).
void ArmScreenshot(Session& session, engine::PictureWriter& pictures, const Options& options, Screenshot& shot) {
    if (!options.screenshot || !options.atTick) return;
    const int64_t tick = *options.atTick;
    // The callback below runs after a tick, so it could not give the picture from before the first
    // one.
    if (tick == 0) {
        TakeScreenshot(session, pictures, *options.screenshot, shot);
        return;
    }
    // Everything but the tick number is held by reference, so the options, the picture writer and
    // the Screenshot must live as long as the session ticks. RunHeadless holds or is given them
    // for the whole run.
    session.SetAfterTick([&session, &pictures, &options, &shot, tick] {
        if (shot.taken || session.engine().tickCount() != tick) return;
        TakeScreenshot(session, pictures, *options.screenshot, shot);
    });
}

// Without --at-tick the picture is of the last tick.
void FinishScreenshot(Session& session, engine::PictureWriter& pictures, const Options& options, Screenshot& shot) {
    if (!options.screenshot || shot.taken) return;
    // The tick asked for was not reached. With --at-tick 500 and a quit at tick 320 this throws,
    // and RunHeadless ends with kExitBadInput without reaching FinishOutputs.
    if (options.atTick) {
        throw std::runtime_error("the run ended at tick " + std::to_string(session.engine().tickCount()) +
                                 ", before --at-tick " + std::to_string(*options.atTick));
    }
    TakeScreenshot(session, pictures, *options.screenshot, shot);
}

// The run has ended: the preferences are saved and every output is checked
// as it is closed; one that was not written ends the run with exit 3.
int FinishOutputs(Session& session, const Screenshot& shot, std::optional<ReplayRun>& replayRun, std::ostream& out,
                  std::ostream& err) {
    // Problems are gathered first and printed together, so one lost output does not keep the
    // others from being finished.
    std::vector<std::string> lost;
    if (replayRun) {
        if (std::string problem = replayRun->Finish(out, err); !problem.empty()) lost.push_back(std::move(problem));
    }
    if (!session.Finish()) lost.push_back("the preferences were not saved: " + session.services().prefs().saveError());
    if (!shot.problem.empty()) lost.push_back(shot.problem);
    if (std::string unwritten = session.FinishSound(); !unwritten.empty()) lost.push_back(std::move(unwritten));
    engine::Trace& trace = session.services().trace();
    // The trace takes the messages so far before it is closed. Its own failure, known only from
    // Close, can therefore be reported on err alone.
    for (const std::string& message : lost) trace.Write("error", message);
    if (const std::string& unwritten = trace.Close(); !unwritten.empty()) lost.push_back(unwritten);
    for (const std::string& message : lost) err << "skyquill: " << message << "\n";
    return lost.empty() ? kExitOk : kExitNotSaved;
}

// Ticks a run may go without a bird on screen (the menu plays no level).
constexpr int64_t kTicksWithoutPlay = 600;

// Over when the run is won or lost, when the limit of play is used up, or when 600 ticks went by
// without a single tick of play.
bool AutoplayOver(const engine::Engine& engine, const BuiltInPlayer& player) {
    return player.outcome() != RunWatch::Outcome::Playing || player.playTicks() >= Playtest::kPlayLimitTicks ||
           (player.playTicks() == 0 && engine.tickCount() >= kTicksWithoutPlay);
}

// The built-in player flies until --ticks, until the run ends, or for the
// playtest's limit of play; the last line says how it went.
void RunAutoplay(Session& session, const Options& options, std::ostream& out) {
    const std::unique_ptr<BuiltInPlayer> playing = BuiltInPlayer::Make(session.engine(), options);
    BuiltInPlayer& player = *playing;
    while (!session.quitRequested()) {
        // --ticks replaces the other ends entirely: with it the run goes on past a win or a death
        // until that tick, or until the game quits.
        if (options.ticks ? session.engine().tickCount() >= *options.ticks : AutoplayOver(session.engine(), player))
            break;
        // The player acts first, so that its touches are there for the tick that follows.
        player.Act();
        session.Tick();
    }
    const RunWatch::Outcome outcome = player.outcome();
    const char* result = outcome == RunWatch::Outcome::Won    ? "boss killed"
                         : outcome == RunWatch::Outcome::Died ? "died"
                         : player.playTicks() == 0            ? "no level in play"
                                                              : "still flying";
    out << "autoplay: " << result << " after " << player.playTicks() << " ticks of play\n";
}

// A picture that cannot be written is found before the run, not after it.
void CheckScreenshotPath(const std::filesystem::path& file) {
    std::error_code error;
    // A bare name such as shot.png has no parent path, so the current folder is checked instead.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string why;
    // With an error code passed in, a failed lookup counts as "not a folder" instead of throwing a
    // different message.
    if (!std::filesystem::is_directory(folder, error)) {
        why = "no folder " + folder.string();
    } else if (::access(folder.c_str(), W_OK) != 0) {
        why = "the folder cannot be written";
    } else if (std::filesystem::exists(file, error) &&
               (!std::filesystem::is_regular_file(file, error) || ::access(file.c_str(), W_OK) != 0)) {
        // Reached only for a file that already exists; a missing one is fine, since its folder was
        // found writable.
        why = "it is not a file that can be written";
    }
    if (!why.empty()) throw std::runtime_error("cannot write the screenshot " + file.string() + ": " + why);
}

void StartSound(Session& session, const Options& options, engine::SpeakerRecorder* sound) {
    if (!options.soundOut) return;
    if (!sound) throw std::runtime_error("--sound-out is not available in this build");
    session.RecordSound(*sound, *options.soundOut);
}

}  // namespace

int RunHeadless(const Options& given, engine::PictureWriter& pictures, std::ostream& out, std::ostream& err,
                engine::SpeakerRecorder* sound) {
    // Lives until the function returns, because the ReplayRun made below is given a pointer to it.
    std::optional<ReplayFile> replay;
    if (given.replay) {
        try {
            auto opened = ReplayRun::Open(given);
            if (!opened) return Fail(nullptr, err, opened.error(), kExitBadInput);
            replay.emplace(std::move(opened).value());
        } catch (const std::runtime_error& e) {
            return Fail(nullptr, err, e.what(), kExitBadInput);
        }
    }
    // From here on only these options count, not the given ones: a replay derives its own from the
    // command line and the replay file together.
    const Options options = replay ? ReplayRun::PlayOptions(given, *replay) : given;
    std::optional<Script> script;
    if (options.script) {
        auto loaded = Script::Load(*options.script);
        if (!loaded) return Fail(nullptr, err, loaded.error(), kExitBadInput);
        script.emplace(std::move(loaded).value());
    }
    // Declared outside the try block so that the handlers can still reach the session's trace. The
    // session comes first and is therefore destroyed last, after the replay run and the player
    // that work on it.
    std::unique_ptr<Session> session;
    std::optional<ReplayRun> replayRun;
    std::unique_ptr<BuiltInPlayer> scriptPlayer;
    Screenshot screenshot;
    try {
        if (options.screenshot) CheckScreenshotPath(*options.screenshot);
        session = std::make_unique<Session>(options);
        StartSound(*session, options, sound);
        // Made before Start, so it is already attached when the first scene is started.
        if (options.record || replay) replayRun.emplace(*session, options, replay ? &*replay : nullptr);
        session->Start(options.scene);
        ArmScreenshot(*session, pictures, options, screenshot);
        ScriptRunner runner(*session, out);
        if (script && options.autoplay) {
            // The player flies through the script's waits, so a script can check a played run.
            scriptPlayer = BuiltInPlayer::Make(session->engine(), options);
            // The callback runs inside the script's own ticks, which is why RunAutoplay is not
            // used when there is a script.
            session->SetBeforeTick([&scriptPlayer] { scriptPlayer->Act(); });
        }
        // The script runs first, and a driver below may carry on from where it stopped. A replay
        // goes before --autoplay, which goes before --ticks; a script with none of these ends the
        // run with its last line. Without a script, --at-tick alone runs just far enough for the
        // picture, and with no limit at all the game runs until it quits.
        if (script) runner.Run(*script);
        if (replay) {
            // To the recorded run's last tick.
            while (!session->quitRequested()) session->Tick();
        } else if (options.autoplay && !script) {
            RunAutoplay(*session, options, out);
        } else if (options.ticks) {
            runner.RunUntil(*options.ticks);
        } else if (!script && options.atTick) {
            runner.RunUntil(*options.atTick);
        } else if (!script) {
            while (!session->quitRequested()) session->Tick();
        }
        // Stays inside the try block, because it throws when the run ended before --at-tick.
        FinishScreenshot(*session, pictures, options, screenshot);
    } catch (const ScriptRunner::ExpectationFailed& e) {
        // Handlers are tried in order, so this one stands first: a failed expectation ends with
        // exit 1, the failures below with exit 2.
        return Fail(session.get(), err, e.what(), kExitExpectFailed);
    } catch (const ScriptRunner::ScriptFailure& e) {
        return Fail(session.get(), err, e.what(), kExitBadInput);
    } catch (const engine::LoadError& e) {
        return Fail(session.get(), err, e.what(), kExitBadInput);
    } catch (const std::runtime_error& e) {
        return Fail(session.get(), err, e.what(), kExitBadInput);
    }
    return FinishOutputs(*session, screenshot, replayRun, out, err);
}

}  // namespace app
