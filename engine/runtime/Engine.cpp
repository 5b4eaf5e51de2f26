/*
 * Owns the world and its modules and steps them in one fixed order. Construction builds the
 * modules, configures two of them from the settings, then provides them through the world's
 * subsystems. A tick advances the shared Time values first, then runs input and service callbacks,
 * physics, updates, timed calls and audio, and leaves destroys and scene loads to the end.
 * Teardown empties the world while the modules still exist.
 */
#include "engine/runtime/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SortingLayers.h"
#include "engine/services/AppServices.h"
#include "engine/services/Settings.h"
#include "engine/services/Trace.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The seed and the assets folder come from options_, not the moved-from parameter; this holds
// because options_ is declared before world_ and prefabs_.
Engine::Engine(const TypeRegistry& registry, AppServices& services, Options options)
    : services_(services),
      options_(std::move(options)),
      world_(registry, services, options_.seed),
      physics_(std::make_unique<PhysicsWorld>()),
      input_(std::make_unique<InputSystem>()),
      ui_(std::make_unique<UiSystem>()),
      audio_(std::make_unique<AudioSystem>()),
      sortingLayers_(std::make_unique<SortingLayers>()),
      prefabs_(std::make_unique<PrefabLibrary>(world_, options_.assetsDir / "prefabs")) {
    ConfigureModules();
    ProvideModules();
}

Engine::~Engine() {
    // Objects go first: their OnDisable and OnDestroy still reach the modules.
    world_.DestroyAll();
    prefabs_.reset();
}

void Engine::ConfigureModules() {
    const Settings& settings = services_.settings();
    physics_->Configure(settings.Find("physics"));
    sortingLayers_->Apply(settings.Find("sortingLayers"));
}

void Engine::ProvideModules() {
    Subsystems& subsystems = world_.subsystems();
    subsystems.Provide(services_);
    subsystems.Provide(*physics_);
    subsystems.Provide(*input_);
    subsystems.Provide(*ui_);
    subsystems.Provide(*audio_);
    subsystems.Provide(*sortingLayers_);
    subsystems.Provide(*prefabs_);
}

// At timeScale 0.5 deltaTime is 1/120 s while unscaledDeltaTime stays 1/60 s. At 0, physics, timed
// calls and routines are skipped, but updates and audio still run.
void Engine::Tick() {
    ++tickCount_;
    Time::unscaledDeltaTime = Time::kTickSeconds;
    Time::deltaTime = Time::kTickSeconds * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += Time::unscaledDeltaTime;
    ++Time::frameCount;
    services_.trace().SetTick(tickCount_);

    input_->BeginTick();
    ui_->ProcessTouches(input_->touches());
    services_.DeliverCallbacks();

    world_.StartSweep();
    if (Time::deltaTime > 0.0f) {
        physics_->Step(Time::deltaTime);
        physics_->DeliverContacts();
        // Contact handlers may have added to the world, so it is swept again before the updates.
        world_.StartSweep();
    }
    world_.RunUpdates();
    if (Time::deltaTime > 0.0f) {
        world_.timedCalls().RunDue(Time::time);
        world_.routines().ResumeDue(Time::time);
    }
    audio_->Advance(Time::unscaledDeltaTime);
    EndOfTick();
}

// Runs last, so a requested scene is loaded when no contact, update or timed call of this tick is
// still on the stack.
void Engine::EndOfTick() {
    world_.RunDestroys();
    if (const std::optional<int> scene = world_.TakeRequestedScene()) LoadSceneNow(*scene);
}

std::filesystem::path Engine::ScenePath(int sceneIndex) const {
    return options_.assetsDir / "scenes" / (std::to_string(sceneIndex) + ".json");
}

void Engine::LoadSceneNow(int sceneIndex) {
    world_.BeginScene(sceneIndex, ScenePath(sceneIndex));
    SceneLoader::Load(world_, world_.activeScene().file);
}

}  // namespace engine
