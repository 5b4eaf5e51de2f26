#pragma once

#include "engine/core/World.h"

#include <filesystem>
#include <memory>

namespace engine {

class AppServices;
class AudioSystem;
class InputSystem;
class PhysicsWorld;
class PrefabLibrary;
class SortingLayers;
class UiSystem;

// The running game: a world and the modules it steps. It conducts the fixed
// tick (input, physics, updates, timed calls, routines, audio, the
// end-of-tick destroys and scene loads), configures each module from the
// settings and provides it, and the services, through the world's
// subsystems.
class Engine {
public:
    struct Options {
        std::filesystem::path assetsDir;
        uint64_t seed = 0;
    };

    // The physics takes the settings' "physics" section, the sorting layers
    // their "sortingLayers" list. Throws LoadError for a bad one.
    Engine(const TypeRegistry& registry, AppServices& services, Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One fixed tick of 1/60 s (scaled by Time::timeScale).
    void Tick();
    int64_t tickCount() const { return tickCount_; }

    // Loads at once; for start-up and tests. Throws LoadError.
    void LoadSceneNow(int sceneIndex);
    std::filesystem::path ScenePath(int sceneIndex) const;

    World& world() { return world_; }
    const World& world() const { return world_; }
    AppServices& services() { return services_; }
    PhysicsWorld& physics() { return *physics_; }
    InputSystem& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    SortingLayers& sortingLayers() { return *sortingLayers_; }
    PrefabLibrary& prefabs() { return *prefabs_; }
    const Options& options() const { return options_; }

private:
    void ConfigureModules();
    void ProvideModules();
    void EndOfTick();

    AppServices& services_;
    Options options_;
    // Made before the modules (the prefabs keep it) and gone after them.
    World world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SortingLayers> sortingLayers_;
    std::unique_ptr<PrefabLibrary> prefabs_;
    int64_t tickCount_ = 0;
};

}  // namespace engine
