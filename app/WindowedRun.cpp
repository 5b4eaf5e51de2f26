#include "app/WindowedRun.h"

#include "app/FrameStep.h"
#include "app/HeadlessRun.h"
#include "app/Session.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/LoadError.h"
#include "engine/platform/Platform.h"

#include <future>
#include <memory>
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
// together.
std::future<OpenedSound> OpenSoundAside(engine::Platform& platform, Session& session) {
    return std::async(std::launch::async, [&platform, &clips = session.engine().audio().clips()] {
        OpenedSound sound;
        sound.backend = platform.OpenAudio(clips, sound.error);
        return sound;
    });
}

// The game stays silent (the null backend) where there is no sound device.
void InstallSound(std::future<OpenedSound>& opening, Session& session, std::ostream& err) {
    auto [backend, error] = opening.get();
    if (!backend) {
        err << "skyquill: no sound (" << error << ")\n";
        return;
    }
    session.engine().audio().SetBackend(std::move(backend));
}

void InstallUrlOpener(engine::Platform& platform, Session& session, std::ostream& err) {
    session.services().app().SetUrlOpener([&platform, &err](const std::string& url) {
        std::string error;
        if (!platform.OpenUrl(url, error)) err << "skyquill: cannot open " << url << ": " << error << "\n";
    });
}

// The display goes before the session whose input it feeds; the sound is
// in before the first scene's sources register.
int Play(engine::Platform& platform, const Options& options, std::ostream& err) {
    Session session(options, Session::Clients{platform.ads(), platform.social()});
    std::future<OpenedSound> sound = OpenSoundAside(platform, session);
    const std::unique_ptr<engine::Display> display = platform.OpenDisplay(
        {"Skyquill", kWindowWidth, kWindowHeight, session.engine().options().assetsDir / "sprites"},
        session.engine().input());
    platform.ConfigureClients(session.services().settings());
    InstallSound(sound, session, err);
    InstallUrlOpener(platform, session, err);
    session.Start(options.scene);
    FrameStep step(session, options, platform.clock(), *display, err);
    display->Run(step);
    step.Finish();
    if (!session.Finish()) {
        err << "skyquill: the preferences were not saved: " << session.services().prefs().saveError() << "\n";
        return kExitNotSaved;
    }
    return kExitOk;
}

}  // namespace

int RunWindowed(engine::Platform& platform, const Options& options, std::ostream& err) {
    std::string problem;
    try {
        return Play(platform, options, err);
    } catch (const engine::LoadError& e) {
        problem = e.what();
    } catch (const std::runtime_error& e) {
        problem = e.what();
    }
    err << "skyquill: " << problem << "\n";
    platform.ShowError(problem);
    return kExitBadInput;
}

}  // namespace app
