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
class UiSystem;

// The running game: a world with the modules it steps. It conducts the
// fixed tick (input, physics, updates, timed calls, routines, audio, the
// end-of-tick destroys and scene loads) and provides each module to the
// others through the world's subsystems.
class Engine : public World {
public:
    struct Options {
        std::filesystem::path assetsDir;
        uint64_t seed = 0;
    };

    Engine(const TypeRegistry& registry, AppServices& services, Options options);
    ~Engine() override;

    static Engine& current();
    static bool hasCurrent();

    // One fixed tick of 1/60 s (scaled by Time::timeScale).
    void Tick();
    int64_t tickCount() const { return tickCount_; }

    // Loads at once; for start-up and tests. Throws LoadError.
    void LoadSceneNow(int sceneIndex);
    std::filesystem::path ScenePath(int sceneIndex) const;

    AppServices& services() { return services_; }
    PhysicsWorld& physics() { return *physics_; }
    InputSystem& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    PrefabLibrary& prefabs() { return *prefabs_; }
    const Options& options() const { return options_; }

private:
    void EndOfTick();

    AppServices& services_;
    Options options_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PrefabLibrary> prefabs_;
    int64_t tickCount_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace engine
