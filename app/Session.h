#pragma once

#include "app/CommandLine.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/services/RunServices.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class SpeakerRecorder;
}

namespace app {

class ReplayRun;

// One run of the game: the type registry, the services (preference file,
// settings, trace, the chosen clients) and the engine, wired together. The
// trace records sounds, scenes, advertisement and share requests and quits.
class Session {
public:
    // The advertisement and share clients a desktop window shows in place
    // of the scripted ones.
    struct Clients {
        engine::AdNetwork& ads;
        engine::SocialClient& social;
    };

    // Throws engine::LoadError (bad data file) or std::runtime_error (a trace
    // that cannot be opened). A replay (--replay) keeps its preferences in
    // memory only, away from the player's file.
    explicit Session(const Options& options, std::optional<Clients> clients = std::nullopt);
    ~Session();

    // The menu first; with a scene number, the menu runs its first tick and
    // that scene loads at its end, as the game starts.
    void Start(std::optional<int> scene);
    void Tick();
    // An orderly exit: the preferences are saved. False when they could not be.
    bool Finish();
    // Before Start: the run's sound is mixed into `file` as well, a tick's
    // worth after each tick; the game hears the silent backend as before.
    // Throws std::runtime_error when the file cannot be written.
    void RecordSound(engine::SpeakerRecorder& recorder, const std::filesystem::path& file);
    // Completes the sound file: empty, or why it is not whole.
    std::string FinishSound();

    engine::Engine& engine() { return *engine_; }
    // The run's services: the scripted clients, or the ones given.
    engine::RunServices& services() { return *services_; }
    // The game quit, or a replay has played its last tick.
    bool quitRequested() const;
    // Runs after every tick, for a screenshot at a given tick.
    void SetAfterTick(std::function<void()> afterTick) { afterTick_ = std::move(afterTick); }
    // Runs before every tick, for the built-in player during a script.
    void SetBeforeTick(std::function<void()> beforeTick) { beforeTick_ = std::move(beforeTick); }
    // --record and --replay: around every tick, first before and last after
    // it; kept by the caller.
    void SetReplayRun(ReplayRun* run) { replayRun_ = run; }
    const ReplayRun* replayRun() const { return replayRun_; }

    static std::filesystem::path DefaultAssetsDir();

private:
    void TraceSceneChange();

    engine::TypeRegistry registry_;
    std::unique_ptr<engine::RunServices> services_;
    std::unique_ptr<engine::Engine> engine_;
    std::function<void()> beforeTick_;
    std::function<void()> afterTick_;
    ReplayRun* replayRun_ = nullptr;
    int tracedSceneId_ = 0;
    engine::SpeakerRecorder* soundRecorder_ = nullptr;
};

}  // namespace app
