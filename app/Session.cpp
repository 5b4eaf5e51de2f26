/*
 * Builds a run from its options and drives it tick by tick. The constructor registers types, then
 * creates the services, then the engine that uses both, and finally attaches sound tracing. Start
 * loads scene 0, Tick wraps one engine tick in the replay, caller and recorder hooks, and Finish
 * saves the preferences. The trace owned by the services receives sound and scene lines, so the
 * services must outlive the engine.
 */
#include "app/Session.h"

#include "app/AssetsLocator.h"
#include "app/ReplayRun.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SpeakerRecorder.h"
#include "engine/core/Time.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/menu/PreferenceRules.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

engine::PreferenceStore OpenPrefs(const Options& options) {
    // A replay takes precedence over a given preference path, so that path is ignored here.
    if (options.replay) return engine::PreferenceStore();
    return engine::PreferenceStore(options.prefs ? *options.prefs : engine::PreferenceStore::DefaultPath("skyquill"),
                                   engine::PreferenceStore::LogToStderr, game::PreferenceRules());
}

engine::Settings LoadSettings(const std::filesystem::path& assets, const Options& options) {
    const auto base = assets / "settings.json";
    // Default settings apply only when the base file is absent and no settings option was given.
    if (!std::filesystem::exists(base) && !options.settings) return {};
    return engine::Settings::Load(base, options.settings ? *options.settings : std::filesystem::path{});
}

engine::Trace OpenTrace(const Options& options) {
    return options.trace ? engine::Trace(std::filesystem::path(*options.trace)) : engine::Trace();
}

void RecordSounds(engine::Engine& engine, engine::Trace& trace, bool scripted) {
    auto* backend = dynamic_cast<engine::NullAudioBackend*>(&engine.audio().backend());
    // With any other backend there is nothing to hook, so its sounds are not traced from here.
    if (!backend) return;
    // Only a script's `expect sound` reads the kept requests.
    backend->KeepRequests(scripted);
    if (!trace.enabled()) return;
    // The listener holds the trace by reference. Play and OneShot both write "sound", so the trace
    // does not tell them apart.
    backend->SetListener([&trace](const engine::AudioRequest& request) {
        if (request.kind == engine::AudioRequest::Play || request.kind == engine::AudioRequest::OneShot) {
            trace.Write({{"sound", request.clip}});
        } else if (request.kind == engine::AudioRequest::Stop) {
            trace.Write({{"stop", request.clip}});
        }
    });
}

std::optional<engine::RunServices::Clients> ChosenClients(const std::optional<Session::Clients>& clients) {
    if (!clients) return std::nullopt;
    return engine::RunServices::Clients{clients->ads, clients->social};
}

}  // namespace

std::filesystem::path Session::DefaultAssetsDir() { return AssetsLocator::Find(std::nullopt); }

Session::Session(const Options& options, std::optional<Clients> clients) {
    const std::filesystem::path assets = AssetsLocator::Find(options.assets);
    engine::RegisterEngineTypes(registry_);
    game::RegisterGameTypes(registry_);
    services_ = std::make_unique<engine::RunServices>(OpenPrefs(options), LoadSettings(assets, options),
                                                      OpenTrace(options), ChosenClients(clients));
    services_->prefs().PrepareSaves();
    engine_ =
        std::make_unique<engine::Engine>(registry_, services_->app(), engine::Engine::Options{assets, options.seed});
    const auto sounds = assets / "sounds.json";
    const engine::ClipCache clipCache(engine::ClipCache::DefaultFolder("skyquill"));
    if (std::filesystem::exists(sounds)) engine_->audio().clips().LoadRecipes(sounds, &clipCache);
    RecordSounds(*engine_, services_->trace(), options.script.has_value());
}

// Members are destroyed in reverse order: the engine goes before the services and registry it was
// built with.
Session::~Session() = default;

void Session::Start(std::optional<int> scene) {
    engine_->LoadSceneNow(0);
    TraceSceneChange();
    // Scene 0 is already loaded, so asking for it requests nothing further.
    if (scene && *scene != 0) engine_->world().RequestSceneLoad(*scene);
}

// The replay's hooks enclose the caller's, and the recorder renders after the engine's tick, using
// that tick's time step. A scene change is traced before afterTick_ runs.
void Session::Tick() {
    if (replayRun_) replayRun_->BeforeTick();
    if (beforeTick_) beforeTick_();
    engine_->Tick();
    if (soundRecorder_) soundRecorder_->Render(engine::Time::unscaledDeltaTime);
    TraceSceneChange();
    if (afterTick_) afterTick_();
    if (replayRun_) replayRun_->AfterTick();
}

bool Session::Finish() { return services_->prefs().Save(); }

void Session::RecordSound(engine::SpeakerRecorder& recorder, const std::filesystem::path& file) {
    // The reference cast throws std::bad_cast if the engine has another backend. The recorder is
    // remembered only once Start has returned, so a failed start leaves none to render.
    auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine_->audio().backend());
    backend.PlayThrough(recorder.Start(file));
    soundRecorder_ = &recorder;
}

std::string Session::FinishSound() {
    if (!soundRecorder_) return {};
    std::string problem = soundRecorder_->Finish();
    // Forgetting the recorder stops further rendering, and a second call returns an empty text.
    soundRecorder_ = nullptr;
    return problem;
}

bool Session::quitRequested() const { return services_->app().quitRequested() || (replayRun_ && replayRun_->Played()); }

void Session::TraceSceneChange() {
    // Changes are detected by the scene's id, but the trace gets its index.
    if (engine_->world().activeScene().id == tracedSceneId_) return;
    tracedSceneId_ = engine_->world().activeScene().id;
    services_->trace().Write({{"scene", engine_->world().activeSceneIndex()}});
}

}  // namespace app
