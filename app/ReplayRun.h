#pragma once

#include "app/CommandLine.h"
#include "app/ParseResult.h"
#include "app/ReplayFile.h"
#include "app/ReplayOutcome.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace app {

class Session;

// What --record and --replay add to a run, alike headless and in a window.
// Recording, every tick's input is noted and the replay written as the run
// ends. Replaying, the run takes the file's seed, first scene, bird and
// magazine, on preferences in memory, and every tick gets the recorded
// input. Either way the run's outcome is printed as it ends, so a replay
// shows it ended as the recorded run did.
class ReplayRun {
public:
    // --replay's file, refused when it cannot be read or was made with other assets.
    static ParseResult<ReplayFile> Open(const Options& options);
    // The options a replay plays with.
    static Options PlayOptions(const Options& options, const ReplayFile& replay);

    // Before the session starts; `replay` (may be null) outlives the run.
    // Throws std::runtime_error when the assets cannot be read for their
    // hash, or --record's file cannot be written.
    ReplayRun(Session& session, const Options& options, const ReplayFile* replay);
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    void BeforeTick();
    void AfterTick();
    // Once the replay's last tick has run; never without a replay.
    bool Played() const;
    // The recording so far as base64url text; empty when not recording.
    std::string RecordedText() const;

    // As the run ends: the outcome on `out`, the recording written (its size
    // said on `err`, and a truncation). Empty, or why the recording was not
    // written.
    std::string Finish(std::ostream& out, std::ostream& err);

private:
    Session& session_;
    std::optional<std::filesystem::path> recordFile_;
    std::optional<ReplayRecorder> recorder_;
    std::optional<ReplayPlayer> player_;
    ReplayOutcome outcome_;
};

}  // namespace app
