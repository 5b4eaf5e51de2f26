#pragma once

#include "app/CommandLine.h"
#include "app/FrameStep.h"
#include "app/ReplayFile.h"
#include "app/ReplayRun.h"
#include "app/Session.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/FrameClient.h"

#include <iosfwd>
#include <memory>
#include <optional>

namespace engine {
class Display;
class Platform;
}  // namespace engine

namespace app {

// The game on a platform's display, put together alike for the desktop's
// window and the browser's page: the session with the platform's
// advertisement and share clients (configured from the settings), the
// display feeding the engine's input, the platform's sound (silent where
// there is none, written to the trace when there is one), store addresses
// opened through the platform, and the frame step. The display drives the
// frames; the game's quit ends them with an orderly exit. Watching a replay
// (--replay), the display's input goes aside and only its back key counts:
// it leaves, as the replay's end does.
class Boot final : public engine::FrameClient {
public:
    // Throws engine::LoadError (a bad data file) or std::runtime_error (no
    // display, a trace that cannot be opened).
    Boot(engine::Platform& platform, const Options& options, std::ostream& err);
    ~Boot() override;

    // A boot built and run (see Run); null when that failed, the reason said
    // on `err` and through the platform.
    static std::unique_ptr<Boot> Launch(engine::Platform& platform, const Options& options, std::ostream& err);
    // Launch in parts, for a start that spreads its work (a page): the
    // session built (Open), then the platform's sound and display opened
    // (OpenDevicesOrReport), then run (RunOrReport); a failure of any is
    // reported as Launch reports it, and the boot is then null or not to be
    // used.
    static std::unique_ptr<Boot> Open(engine::Platform& platform, const Options& options, std::ostream& err);
    bool OpenDevicesOrReport();
    bool RunOrReport();

    // The first scene, then the frames: returns once they end where the
    // display runs them itself (a window), at once where they go on without
    // it (a page).
    void Run();
    bool Frame() override;
    void Resume() override;
    // The orderly exit, run once: the screenshot asked for and not yet taken,
    // then the preferences saved and the trace closed. kExitOk, or
    // kExitNotSaved with what was not written on `err`.
    int Finish();

    Session& session() { return session_; }

private:
    struct SessionOnly {};
    // The session alone; throws as the whole boot does, bar the display.
    Boot(engine::Platform& platform, const Options& options, std::ostream& err, SessionOnly);
    // Throws std::runtime_error when there is no display.
    void OpenDevices();
    void InstallUrlOpener();

    // The back key pressed while a replay plays.
    bool ReplayLeft();

    engine::Platform& platform_;
    const std::optional<ReplayFile> replay_;
    const Options options_;
    std::ostream& err_;
    Session session_;
    std::optional<ReplayRun> replayRun_;
    // What the display feeds while a replay plays in its place.
    engine::InputSystem asideInput_;
    // Goes before the session whose input it feeds.
    std::unique_ptr<engine::Display> display_;
    std::optional<FrameStep> step_;
    std::optional<int> result_;
};

}  // namespace app
