#include "app/Session.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace app {

namespace {

engine::PreferenceStore OpenPrefs(const Options& options) {
    return engine::PreferenceStore(options.prefs ? *options.prefs : engine::PreferenceStore::DefaultPath("skyquill"));
}

engine::Settings LoadSettings(const std::filesystem::path& assets, const Options& options) {
    const auto base = assets / "settings.json";
    if (!std::filesystem::exists(base) && !options.settings) return {};
    return engine::Settings::Load(base, options.settings ? *options.settings : std::filesystem::path{});
}

engine::Trace OpenTrace(const Options& options) {
    return options.trace ? engine::Trace(std::filesystem::path(*options.trace)) : engine::Trace();
}

void RecordSounds(engine::Engine& engine, engine::Trace& trace, bool scripted) {
    auto* backend = dynamic_cast<engine::NullAudioBackend*>(&engine.audio().backend());
    if (!backend) return;
    // Only a script's `expect sound` reads the kept requests.
    backend->KeepRequests(scripted);
    if (!trace.enabled()) return;
    backend->SetListener([&trace](const engine::AudioRequest& request) {
        if (request.kind == engine::AudioRequest::Play || request.kind == engine::AudioRequest::OneShot) {
            trace.Write({{"sound", request.clip}});
        } else if (request.kind == engine::AudioRequest::Stop) {
            trace.Write({{"stop", request.clip}});
        }
    });
}

}  // namespace

std::filesystem::path Session::DefaultAssetsDir() {
    if (const char* dir = std::getenv("SKYQUILL_ASSETS")) return dir;
    return SKYQUILL_ASSETS_DIR;
}

Session::Session(const Options& options, std::optional<Clients> clients) {
    const std::filesystem::path assets = options.assets ? *options.assets : DefaultAssetsDir();
    engine::RegisterEngineTypes(registry_);
    game::RegisterGameTypes(registry_);
    services_ = std::make_unique<engine::HeadlessServices>(OpenPrefs(options), LoadSettings(assets, options),
                                                           OpenTrace(options));
    services_->prefs.PrepareSaves();
    engine::Trace& trace = services_->trace;
    services_->ads.SetEventHandler([&trace](const nlohmann::ordered_json& event) { trace.Write(event); });
    services_->social.SetEventHandler([&trace](const nlohmann::ordered_json& event) { trace.Write(event); });
    if (clients) {
        clientServices_ = std::make_unique<engine::AppServices>(services_->prefs, services_->settings, clients->ads,
                                                                clients->social, trace);
    }
    engine_ = std::make_unique<engine::Engine>(registry_, appServices(), engine::Engine::Options{assets, options.seed});
    engine_->physics().Configure(services_->settings.Find("physics"));
    const auto sounds = assets / "sounds.json";
    const engine::ClipCache clipCache(engine::ClipCache::DefaultFolder("skyquill"));
    if (std::filesystem::exists(sounds)) engine_->audio().clips().LoadRecipes(sounds, &clipCache);
    RecordSounds(*engine_, trace, options.script.has_value());
}

Session::~Session() = default;

void Session::Start(std::optional<int> scene) {
    engine_->LoadSceneNow(0);
    TraceSceneChange();
    if (scene && *scene != 0) engine_->RequestSceneLoad(*scene);
}

void Session::Tick() {
    if (beforeTick_) beforeTick_();
    engine_->Tick();
    TraceSceneChange();
    if (afterTick_) afterTick_();
}

bool Session::Finish() { return services_->prefs.Save(); }

bool Session::quitRequested() const {
    return clientServices_ ? clientServices_->quitRequested() : services_->services.quitRequested();
}

void Session::TraceSceneChange() {
    if (engine_->activeScene().id == tracedSceneId_) return;
    tracedSceneId_ = engine_->activeScene().id;
    services_->trace.Write({{"scene", engine_->activeSceneIndex()}});
}

}  // namespace app
