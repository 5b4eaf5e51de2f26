/*
 * Platform, session and display are joined here into one game that the page drives. Start hands
 * this object to the display, whose frames come back through Frame, and the page is told after
 * each one. Start has to come before Frame and Resume, because it creates the step they both use.
 * Get and Locate answer questions from outside without advancing the game.
 */
#include "platform/web/main/WebGame.h"

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/web/ControlLocator.h"
#include "platform/web/TracedAudioBackend.h"
#include "platform/web/WebDisplay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/LoadError.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <sstream>

EM_JS(void, skyquill_page_frame_done, (), { Module.skyquillPage.frameDone(); });

namespace platform {

namespace {

// The display the web platform opens is always the page's canvas.
WebDisplay& AsWebDisplay(engine::Display& display) { return static_cast<WebDisplay&>(display); }

}  // namespace

// The members are built in their declared order and lean on it: the session takes the platform's
// clients, and the display takes the session's input and assets folder. Destruction runs the other
// way, so the display goes first.
WebGame::WebGame(const app::Options& options, bool fast)
    : options_(options),
      platform_(fast),
      session_(options_, app::Session::Clients{platform_.ads(), platform_.social()}),
      displayOwner_(platform_.OpenDisplay({"Skyquill", 0, 0, session_.engine().options().assetsDir / "sprites"},
                                          session_.engine().input())),
      display_(AsWebDisplay(*displayOwner_)) {
    // The settings come from the session, so the clients it was built with can only be configured
    // now.
    platform_.ConfigureClients(session_.services().settings());
    InstallSound();
    session_.services().app().SetUrlOpener([this](const std::string& url) {
        std::string error;
        if (!platform_.OpenUrl(url, error)) std::cerr << "skyquill: cannot open " << url << ": " << error << "\n";
    });
}

WebGame::~WebGame() = default;

void WebGame::InstallSound() {
    std::string error;
    std::unique_ptr<engine::AudioBackend> backend = platform_.OpenAudio(session_.engine().audio().clips(), error);
    // Missing sound is not fatal: the game goes on without a backend.
    if (!backend) {
        std::cerr << "skyquill: no sound (" << error << ")\n";
        return;
    }
    session_.engine().audio().SetBackend(
        std::make_unique<TracedAudioBackend>(std::move(backend), session_.services().trace()));
}

void WebGame::Start() {
    session_.Start(options_.scene);
    step_.emplace(session_, options_, platform_.clock(), display_, std::cerr);
    display_.Run(*this);
}

bool WebGame::Frame() {
    const bool goOn = step_->Frame();
    // Finishing first lets the page's last copy include anything this writes to the preference
    // file.
    if (!goOn) session_.Finish();
    skyquill_page_frame_done();
    return goOn;
}

void WebGame::Resume() { step_->Resume(); }

std::string WebGame::Get(std::string_view field) {
    const auto script = app::Script::Parse("get " + std::string(field), "page");
    if (!script) return nlohmann::json({{"error", script.error()}}).dump();
    std::ostringstream printed;
    try {
        app::ScriptRunner(session_, printed).Run(script.value());
    } catch (const std::exception& error) {
        return nlohmann::json({{"error", error.what()}}).dump();
    }
    // The runner prints "<field> = <value>".
    const std::string line = printed.str();
    const auto equals = line.find(" = ");
    if (equals == std::string::npos) return nlohmann::json({{"error", "nothing read"}}).dump();
    // The text after the sign goes in as it stands, so it must already be JSON. For "score = 5"
    // the sign is found at 5, the value starts at 8, and the reply is {"value":5}.
    return "{\"value\":" + line.substr(equals + 3) + "}";
}

std::string WebGame::Locate(std::string_view call, std::optional<int> argument) {
    const auto centre = ControlLocator::Find(session_.engine(), call, argument);
    if (!centre) return "null";
    // Maps back to page pixels, the units in which OnTouch and OnMouse take positions.
    const engine::Vector2 page = display_.input().letterbox().ReferenceToWindow(*centre);
    return nlohmann::json({{"x", page.x}, {"y", page.y}}).dump();
}

void WebGame::SavePreferences() {
    session_.services().prefs().Save();
    skyquill_page_frame_done();
}

}  // namespace platform
