#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/TimedCalls.h"
#include "engine/core/Vector3.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AppServices;
class AudioSystem;
class InputSystem;
class PhysicsWorld;
class PrefabLibrary;
class TypeRegistry;
class UiSystem;

// The running game: owns every live object, runs the fixed tick and reaches
// the subsystems. One engine is current at a time; game code reaches it
// through the static helpers (Instantiate, Destroy, SceneManager, Input, ...).
class Engine {
public:
    struct Options {
        std::filesystem::path assetsDir;
        uint64_t seed = 0;
    };

    Engine(const TypeRegistry& registry, AppServices& services, Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // One fixed tick of 1/60 s (scaled by Time::timeScale).
    void Tick();
    int64_t tickCount() const { return tickCount_; }

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Runs Awake and OnEnable on every object of the tree that is active in
    // the hierarchy and not yet awake, in creation order.
    void Wake(GameObject& root);
    GameObject& Instantiate(const GameObject& original);
    GameObject& Instantiate(const GameObject& original, GameObject* parent);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    // Frees a tree that never woke (a file that failed half-way) at once.
    void Discard(GameObject& root);
    void DontDestroyOnLoad(GameObject& object);
    // "/Canvas/HUD/Score": a root by name, then children by name.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Every live, non-template component in creation order.
    const std::vector<Component*>& components() const { return components_; }

    // Scenes.
    void RequestSceneLoad(int sceneIndex) { requestedScene_ = sceneIndex; }
    // Loads at once; for start-up and tests. Throws LoadError.
    void LoadSceneNow(int sceneIndex);
    int activeSceneIndex() const { return activeScene_.index; }
    const Scene& activeScene() const { return activeScene_; }
    std::filesystem::path ScenePath(int sceneIndex) const;

    // Lifecycle hooks called by GameObject and Component.
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentEnabled(Component& component, bool enabled);
    void RegisterComponent(Component& component, GameObject& owner, const TypeInfo* type);

    // Subsystems.
    const TypeRegistry& registry() const { return registry_; }
    AppServices& services() { return services_; }
    PhysicsWorld& physics() { return *physics_; }
    InputSystem& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    PrefabLibrary& prefabs() { return *prefabs_; }
    TimedCalls& timedCalls() { return timedCalls_; }
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }
    const Options& options() const { return options_; }

private:
    void StartSweep();
    void RunUpdates();
    void EndOfTick();
    void DestroyNow(GameObject& object);
    void DestroyTree(GameObject& object);
    void UnloadScene();
    void CompactDestroyed();
    void AwakeObject(GameObject& object);

    const TypeRegistry& registry_;
    AppServices& services_;
    Options options_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PrefabLibrary> prefabs_;
    TimedCalls timedCalls_;
    RoutineScheduler routines_;
    Random random_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    struct DelayedDestroy {
        ObjectRef<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::optional<int> requestedScene_;
    Scene activeScene_;
    int64_t tickCount_ = 0;
    uint64_t nextCreationOrder_ = 1;
    bool hasDestroyed_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
