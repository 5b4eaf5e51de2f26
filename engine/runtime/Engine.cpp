/*
 * Builds the modules a world runs on, publishes them through its subsystems and steps them in a
 * fixed order on each tick. A new engine becomes the current one and remembers the one before it,
 * so nested engines must be destroyed in reverse order of creation. Destroys and a requested scene
 * load wait for the end of the tick.
 */
#include "engine/runtime/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/AppServices.h"
#include "engine/services/Trace.h"
#include "engine/ui/UiSystem.h"

#include <stdexcept>

namespace engine {

namespace {

Engine* g_current = nullptr;

}  // namespace

Engine::Engine(const TypeRegistry& registry, AppServices& services, Options options)
    : World(registry, services, options.seed), services_(services), options_(std::move(options)) {
    previous_ = g_current;
    g_current = this;
    physics_ = std::make_unique<PhysicsWorld>();
    input_ = std::make_unique<InputSystem>();
    ui_ = std::make_unique<UiSystem>();
    audio_ = std::make_unique<AudioSystem>();
    prefabs_ = std::make_unique<PrefabLibrary>(*this, options_.assetsDir / "prefabs");
    subsystems().Provide(services_);
    subsystems().Provide(*physics_);
    subsystems().Provide(*input_);
    subsystems().Provide(*ui_);
    subsystems().Provide(*audio_);
    subsystems().Provide(*prefabs_);
    Input::SetCurrent(input_.get());
}

Engine::~Engine() {
    // Objects go first: their OnDisable and OnDestroy still reach the modules.
    DestroyAll();
    // The library was built with a reference to this engine, so it goes while the engine's other
    // members still stand.
    prefabs_.reset();
    Input::SetCurrent(previous_ ? &previous_->input() : nullptr);
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

void Engine::Tick() {
    ++tickCount_;
    // With timeScale 0.5 a tick adds 1/120 s to time but 1/60 s to unscaledTime. At 0 the physics,
    // timed calls and routines stand still, while input, updates and audio go on.
    Time::unscaledDeltaTime = Time::kTickSeconds;
    Time::deltaTime = Time::kTickSeconds * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += Time::unscaledDeltaTime;
    ++Time::frameCount;
    services_.trace().SetTick(tickCount_);

    input_->BeginTick();
    ui_->ProcessTouches(input_->touches());
    services_.DeliverCallbacks();

    StartSweep();
    if (Time::deltaTime > 0.0f) {
        physics_->Step(Time::deltaTime);
        physics_->DeliverContacts();
        // Swept again so that whatever a contact handler adds is covered before RunUpdates.
        StartSweep();
    }
    RunUpdates();
    if (Time::deltaTime > 0.0f) {
        timedCalls().RunDue(Time::time);
        routines().ResumeDue(Time::time);
    }
    audio_->Advance(Time::unscaledDeltaTime);
    EndOfTick();
}

void Engine::EndOfTick() {
    RunDestroys();
    if (const std::optional<int> scene = TakeRequestedScene()) LoadSceneNow(*scene);
}

std::filesystem::path Engine::ScenePath(int sceneIndex) const {
    return options_.assetsDir / "scenes" / (std::to_string(sceneIndex) + ".json");
}

void Engine::LoadSceneNow(int sceneIndex) {
    // Must come first: the loader takes its path from activeScene().
    BeginScene(sceneIndex, ScenePath(sceneIndex));
    SceneLoader::Load(*this, activeScene().file);
}

}  // namespace engine
