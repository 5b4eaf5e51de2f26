#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/ClonePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystems.h"
#include "engine/core/TimedCalls.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class LogSink;
class TypeRegistry;

// Every live object and component, their lifecycle, timed calls and
// routines. One world is current at a time (the newest one alive): game and
// engine code reach it through current() and the static helpers
// (Instantiate, Destroy, SceneManager, Input, ...), and the modules and
// services it runs with through subsystems().
class World {
public:
    World(const TypeRegistry& registry, LogSink& log, uint64_t seed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool hasCurrent();

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A kept object made live as CreateObject makes a new one: a new
    // identity and creation order, in the scene of its parent.
    void RenewObject(GameObject& object, GameObject* parent);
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
    // "/Canvas/Panel/Label": a root by name, then children by name.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Every live, non-template component in creation order.
    const std::vector<Component*>& components() const { return components_; }
    // The same, of one registered type only (not its subclasses).
    const std::vector<Component*>& ComponentsOf(const TypeInfo& type) const;

    // Scenes: the world keeps the request; the conductor loads at the end of the tick.
    void RequestSceneLoad(int sceneIndex) { requestedScene_ = sceneIndex; }
    int activeSceneIndex() const { return activeScene_.index; }
    const Scene& activeScene() const { return activeScene_; }

    // Lifecycle hooks called by GameObject and Component.
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentEnabled(Component& component, bool enabled);
    void RegisterComponent(Component& component, GameObject& owner, const TypeInfo* type);
    // The originals-to-copies map Instantiate reuses.
    CloneMap& cloneMap() { return cloneMap_; }
    // Destroyed copies of templates, kept for the next Instantiate.
    const ClonePool& clonePool() const { return clonePool_; }

    // Moves on whenever an object gains a component or a new parent, so what
    // depends on the shape of the tree (a collider's body) is looked up again.
    uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChanged() { ++structureVersion_; }

    const TypeRegistry& registry() const { return registry_; }
    Subsystems& subsystems() { return subsystems_; }
    const Subsystems& subsystems() const { return subsystems_; }
    void Log(const std::string& line);
    LogSink& log() const { return log_; }
    TimedCalls& timedCalls() { return timedCalls_; }
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }

    // The steps of a tick that belong to objects; the conductor calls them in its Tick.
    void StartSweep();
    void RunUpdates();
    void RunDestroys();
    std::optional<int> TakeRequestedScene();
    // Destroys every object of the active scene (not persistent ones) and
    // makes sceneIndex the active one.
    void BeginScene(int sceneIndex, std::filesystem::path file);
    // OnDisable and OnDestroy of every object; safe to call twice.
    void DestroyAll();

private:
    void DestroyTree(GameObject& object);
    void UnloadScene();
    void CompactDestroyed(bool keepClones = true);
    void AwakeObject(GameObject& object);
    void Admit(GameObject& object, GameObject* parent);
    GameObject& Copy(const GameObject& original, GameObject* parent);
    void KeepClones();
    void QueueStart(Component& component);
    void UnparkStarts(const GameObject& object);

    const TypeRegistry& registry_;
    LogSink& log_;
    Subsystems subsystems_;
    TimedCalls timedCalls_;
    RoutineScheduler routines_;
    Random random_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The subset whose type overrides Update, in the same creation order.
    std::vector<Component*> updating_;
    // By TypeInfo::index; grown as types are first seen.
    std::vector<std::vector<Component*>> componentsByType_;
    // Awake components waiting for Start, in the order they woke.
    struct PendingStart {
        Component* component;
        GameObject* owner;
        uint64_t order;
    };
    std::vector<PendingStart> pendingStart_;
    // Pending ones whose object was inactive at a sweep (a pool's spares):
    // kept out of the sweeps until their object activates.
    std::vector<PendingStart> parkedStarts_;
    uint64_t nextStartOrder_ = 0;
    static constexpr std::size_t kNotSweeping = static_cast<std::size_t>(-1);
    std::size_t sweepCursor_ = kNotSweeping;
    std::vector<GameObject*> destroyQueue_;
    struct DelayedDestroy {
        ObjectRef<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    CloneMap cloneMap_;
    ClonePool clonePool_;
    std::optional<int> requestedScene_;
    Scene activeScene_;
    uint64_t nextCreationOrder_ = 1;
    uint64_t structureVersion_ = 0;
    bool hasDestroyed_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
