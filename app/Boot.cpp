/*
 * Puts a session on a platform's display and sound, runs its frames and saves what is left at the
 * end. Construction has two stages, the session first and the devices second, so that a caller can
 * spread them out or report each failure by itself. Run then starts the first scene and hands
 * control to the display, which calls back into Frame until that returns false. Finish closes
 * everything down and settles the exit code.
 */
#include "app/Boot.h"

#include "app/HeadlessRun.h"
#include "app/TracedAudioBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/LoadError.h"
#include "engine/platform/Platform.h"

#include <future>
#include <ostream>
#include <stdexcept>
#include <string>

namespace app {

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

struct OpenedSound {
    std::unique_ptr<engine::AudioBackend> backend;
    std::string error;
};

// Opening the device takes as long as opening the window, so the two go on
// together where the platform allows; elsewhere the device opens when asked.
std::future<OpenedSound> OpenSound(engine::Platform& platform, Session& session) {
    const std::launch policy = platform.opensAudioAside() ? std::launch::async : std::launch::deferred;
    // The task holds references to the platform and the session's clips, so both must outlive it.
    // If opening the display throws, the future's destructor waits for a task already running.
    return std::async(policy, [&platform, &clips = session.engine().audio().clips()] {
        OpenedSound sound;
        sound.backend = platform.OpenAudio(clips, sound.error);
        return sound;
    });
}

// The game stays silent (the null backend) where there is no sound device;
// with a trace, the trace hears what plays, as in a headless run.
void InstallSound(OpenedSound sound, Session& session, std::ostream& err) {
    if (!sound.backend) {
        err << "skyquill: no sound (" << sound.error << ")\n";
        return;
    }
    engine::Trace& trace = session.services().trace();
    // The wrapper takes over the device, so one backend both plays and writes to the trace.
    if (trace.enabled()) sound.backend = std::make_unique<TracedAudioBackend>(std::move(sound.backend), trace);
    session.engine().audio().SetBackend(std::move(sound.backend));
}

// --replay's file; one that cannot play is a start-up failure.
std::optional<ReplayFile> OpenReplay(const Options& options) {
    if (!options.replay) return std::nullopt;
    ParseResult<ReplayFile> opened = ReplayRun::Open(options);
    // Thrown while the members are being initialized, so in a staged start it reaches the handler
    // in Open.
    if (!opened) throw std::runtime_error(opened.error());
    return std::move(opened).value();
}

}  // namespace

Boot::Boot(engine::Platform& platform, const Options& options, std::ostream& err)
    : Boot(platform, options, err, SessionOnly{}) {
    OpenDevices();
}

// The members depend on their declaration order: the replay is read first, the options are derived
// from it, and the session is built from those options. Later code must use options_, not the
// parameter.
Boot::Boot(engine::Platform& platform, const Options& options, std::ostream& err, SessionOnly)
    : platform_(platform),
      replay_(OpenReplay(options)),
      options_(replay_ ? ReplayRun::PlayOptions(options, *replay_) : options),
      err_(err),
      session_(options_, Session::Clients{platform.ads(), platform.social()}) {
    // The replay run gets a pointer into this object's replay_, or null when only recording.
    if (options_.record || replay_) replayRun_.emplace(session_, options_, replay_ ? &*replay_ : nullptr);
}

// The sound is in before the first scene's sources register.
void Boot::OpenDevices() {
    std::future<OpenedSound> sound = OpenSound(platform_, session_);
    display_ = platform_.OpenDisplay(
        {"Skyquill", kWindowWidth, kWindowHeight, session_.engine().options().assetsDir / "sprites"},
        replay_ ? asideInput_ : session_.engine().input());
    platform_.ConfigureClients(session_.services().settings());
    session_.services().app().SetHasKeyboard(platform_.hasKeyboard());
    // Waits for the device, or opens it now if the launch was deferred.
    InstallSound(sound.get(), session_, err_);
    InstallUrlOpener();
}

// Defined here because the header only declares engine::Display, and unique_ptr needs the full
// type to delete it.
Boot::~Boot() = default;

std::unique_ptr<Boot> Boot::Launch(engine::Platform& platform, const Options& options, std::ostream& err) {
    std::unique_ptr<Boot> boot = Open(platform, options, err);
    if (!boot || !boot->OpenDevicesOrReport() || !boot->RunOrReport()) return nullptr;
    return boot;
}

namespace {

// Null when `start` throws a bad data file or a missing resource, said on
// `err` and through the platform.
template <class Start> auto Reported(engine::Platform& platform, std::ostream& err, Start start) {
    std::string problem;
    try {
        return start();
    } catch (const engine::LoadError& e) {
        problem = e.what();
    } catch (const std::runtime_error& e) {
        problem = e.what();
    }
    err << "skyquill: " << problem << "\n";
    platform.ShowError(problem);
    return decltype(start()){};
}

}  // namespace

std::unique_ptr<Boot> Boot::Open(engine::Platform& platform, const Options& options, std::ostream& err) {
    // Uses new because make_unique cannot reach the private constructor.
    return Reported(platform, err,
                    [&] { return std::unique_ptr<Boot>(new Boot(platform, options, err, SessionOnly{})); });
}

bool Boot::OpenDevicesOrReport() {
    return Reported(platform_, err_, [this] {
        OpenDevices();
        return true;
    });
}

bool Boot::RunOrReport() {
    return Reported(platform_, err_, [this] {
        Run();
        return true;
    });
}

void Boot::InstallUrlOpener() {
    // The callback keeps a pointer to this boot, so it must not be called after the boot is gone.
    // A failed opening is only reported, and the game goes on.
    session_.services().app().SetUrlOpener([this](const std::string& url) {
        std::string error;
        if (!platform_.OpenUrl(url, error)) err_ << "skyquill: cannot open " << url << ": " << error << "\n";
    });
}

void Boot::Run() {
    session_.Start(options_.scene);
    // Must exist before the display runs, since Frame and Resume use it unchecked.
    step_.emplace(session_, options_, platform_.clock(), *display_, err_);
    display_->Run(*this);
}

bool Boot::Frame() {
    // Leaving a replay is tested first, so no further step is made once the back key is down.
    if (!ReplayLeft() && step_->Frame()) return true;
    Finish();
    return false;
}

bool Boot::ReplayLeft() {
    if (!replay_) return false;
    // The aside input is not the session's, so its tick has to be begun here.
    asideInput_.BeginTick();
    return asideInput_.backKeyDown();
}

void Boot::Resume() { step_->Resume(); }

int Boot::Finish() {
    // A second call returns the first call's code and saves nothing again.
    if (result_) return *result_;
    // There is no step yet if the boot ends before Run has made one.
    if (step_) step_->Finish();
    result_ = kExitOk;
    if (replayRun_) {
        if (const std::string problem = replayRun_->Finish(err_, err_); !problem.empty()) {
            err_ << "skyquill: " << problem << "\n";
            // A failure does not stop the saves that follow, and no later success resets the code.
            result_ = kExitNotSaved;
        }
    }
    if (!session_.Finish()) {
        err_ << "skyquill: the preferences were not saved: " << session_.services().prefs().saveError() << "\n";
        result_ = kExitNotSaved;
    }
    // The trace closes last, after the replay run and the session have finished.
    if (const std::string& unwritten = session_.services().trace().Close(); !unwritten.empty()) {
        err_ << "skyquill: " << unwritten << "\n";
        result_ = kExitNotSaved;
    }
    return *result_;
}

}  // namespace app
