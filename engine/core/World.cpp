/*
 * Owns the game objects and takes their components through waking, start, update and destruction.
 * Components also sit in lists of plain pointers, so destruction has two steps: DestroyTree runs
 * the callbacks and marks objects disposed, then CompactDestroyed clears the lists before it frees
 * the objects. Destroy itself only marks and queues; RunDestroys does the work. Starts wait in
 * pendingStart_, sorted by order, and those of inactive objects are parked until OnActivated
 * brings them back. Copies of templates may be renewed from the clone pool instead of built anew.
 */
#include "engine/core/World.h"

#include "engine/core/LogSink.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Each world puts its predecessor back when it ends, so worlds must end in the reverse order of
// their creation.
World* g_current = nullptr;

// Visits a parent before its children. The child count is read again at each step, so a child
// added during the walk is visited too.
template <class F> void ForEachInTree(GameObject& root, F&& visit) {
    visit(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) ForEachInTree(*root.GetChild(i), visit);
}

}  // namespace

World::World(const TypeRegistry& registry, LogSink& log, uint64_t seed)
    : registry_(registry), log_(log), random_(seed) {
    previous_ = g_current;
    // Set before the statics are reset, so a reset function that asks for the current world gets
    // this one.
    g_current = this;
    Time::Reset();
    registry_.ResetStatics();
    components_.reserve(4096);
    updating_.reserve(1024);
    pendingStart_.reserve(1024);
    parkedStarts_.reserve(1024);
    destroyQueue_.reserve(256);
}

World::~World() {
    // Runs while this world is still current, so OnDisable and OnDestroy can reach it through
    // World::current().
    DestroyAll();
    registry_.ResetStatics();
    g_current = previous_;
}

void World::DestroyAll() {
    // Routine frames go first, while the components they work on are still alive.
    routines_.Clear();
    timedCalls_.Clear();
    for (auto& object : objects_) {
        // Roots are enough, as DestroyTree walks down to the children.
        if (object->parentObject() == nullptr && !object->isTemplate()) DestroyTree(*object);
    }
    components_.clear();
    updating_.clear();
    componentsByType_.clear();
    pendingStart_.clear();
    clonePool_.Clear();
    parkedStarts_.clear();
    objects_.clear();
}

World& World::current() {
    if (!g_current) throw std::logic_error("no world is running");
    return *g_current;
}

bool World::hasCurrent() { return g_current != nullptr; }

// The table grows only as components register, so a type with no component yet may lie past its
// end and gets the shared empty list.
const std::vector<Component*>& World::ComponentsOf(const TypeInfo& type) const {
    static const std::vector<Component*> kNone;
    return type.index < componentsByType_.size() ? componentsByType_[type.index] : kNone;
}

void World::Log(const std::string& line) { log_.Log(line); }

void World::RunDestroys() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        // With the slack, a destroy due at 2.0 already runs at 1.9999995.
        if (delayedDestroys_[i].due <= Time::time + Time::kDueSlack) {
            // A null handle leaves nothing to destroy; the entry is dropped either way.
            if (GameObject* object = delayedDestroys_[i].object.get()) Destroy(*object);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Indexed because a callback may call Destroy and lengthen the queue; such objects go in this
    // same pass. A child queued before its parent is harmless, as DestroyTree returns at once for
    // a disposed root.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) DestroyTree(*destroyQueue_[i]);
    destroyQueue_.clear();
    CompactDestroyed();
}

// Hands a request out once; the next call gives nothing until another scene is requested.
std::optional<int> World::TakeRequestedScene() {
    std::optional<int> scene = requestedScene_;
    requestedScene_.reset();
    return scene;
}

void World::BeginScene(int sceneIndex, std::filesystem::path file) {
    // Comes before the new index and id are set, so callbacks of the old objects still see the old
    // scene as active.
    UnloadScene();
    activeScene_.index = sceneIndex;
    activeScene_.id += 1;
    activeScene_.file = std::move(file);
}

void World::StartSweep() {
    // Components started here may create more; they join this same sweep.
    // Entries done with are cleared in place and dropped at the end, so one
    // rejoining from a parked object finds its place by order.
    for (sweepCursor_ = 0; sweepCursor_ < pendingStart_.size(); ++sweepCursor_) {
        PendingStart& pending = pendingStart_[sweepCursor_];
        Component* c = pending.component;
        if (c->isDestroyed() || c->hasStarted()) {
            pending.component = nullptr;
        } else if (c->isRunnable() && c->gameObject().isAwake()) {
            // Cleared before Start runs, since Start may add to pendingStart_ and move its
            // storage, which would leave this reference dangling.
            pending.component = nullptr;
            c->MarkStarted();
            c->Start();
        } else if (!pending.owner->activeInHierarchy()) {
            // Parking spares later sweeps from walking over hidden objects. A component that
            // cannot run although its object is active matches no branch and stays listed for the
            // next sweep.
            parkedStarts_.push_back(pending);
            pending.component = nullptr;
        }
    }
    sweepCursor_ = kNotSweeping;
    std::erase_if(pendingStart_, [](const PendingStart& p) { return p.component == nullptr; });
}
void World::QueueStart(Component& component) {
    // Orders only grow, so appending keeps the list sorted, which the binary search in
    // UnparkStarts relies on.
    pendingStart_.push_back({&component, &component.gameObject(), nextStartOrder_++});
}
void World::UnparkStarts(const GameObject& object) {
    for (std::size_t i = 0; i < parkedStarts_.size();) {
        // A copy, because the slot is overwritten just below.
        const PendingStart parked = parkedStarts_[i];
        if (parked.owner != &object) {
            ++i;
            continue;
        }
        // The last entry fills the gap, so i stays put to test it. Parked entries need no order of
        // their own.
        parkedStarts_[i] = parkedStarts_.back();
        parkedStarts_.pop_back();
        // With orders 3, 7 and 9 waiting, a parked 5 goes in before 7, at index 1.
        const auto at = std::lower_bound(pendingStart_.begin(), pendingStart_.end(), parked.order,
                                         [](const PendingStart& p, uint64_t order) { return p.order < order; });
        // With the sweep at index 2, an insert at 1 or 2 pushes the entry being swept to 3, and
        // the cursor follows so that it is not visited twice. An insert at 3 is still reached by
        // this sweep.
        const auto index = static_cast<std::size_t>(at - pendingStart_.begin());
        // Behind the running sweep it waits for the next one, as if it had stayed in the list.
        if (sweepCursor_ != kNotSweeping && index <= sweepCursor_) ++sweepCursor_;
        pendingStart_.insert(at, parked);
    }
}
void World::RunUpdates() {
    // Components created during Update start next tick, so the count is fixed here.
    const std::size_t count = updating_.size();
    // The second bound covers a list that shrinks during an Update, as when Discard compacts it.
    for (std::size_t i = 0; i < count && i < updating_.size(); ++i) {
        Component* c = updating_[i];
        if (c->hasStarted() && c->isRunnable()) c->Update();
    }
}
// The reference stays valid when objects_ grows, as the list holds pointers. The object is not
// woken here; Instantiate does that through Wake once the copy is in place.
GameObject& World::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    Admit(object, parent);
    return object;
}
void World::RenewObject(GameObject& object, GameObject* parent) {
    object.Renew();
    Admit(object, parent);
    NoteStructureChanged();
}
// A new or renewed object's creation order, scene and parent.
void World::Admit(GameObject& object, GameObject* parent) {
    object.SetCreationOrder(nextCreationOrder_++);
    // A child joins its parent's scene, so one created under a persistent object survives scene
    // loads with it.
    object.SetSceneId(parent ? parent->sceneId() : activeScene_.id);
    object.SetTemplate(parent && parent->isTemplate());
    Transform* parentTransform = parent ? &parent->transform() : nullptr;
    // Passing false keeps the local values, so the object is placed relative to its new parent.
    if (object.transform().parent() != parentTransform) object.transform().SetParent(parentTransform, false);
}
void World::RegisterComponent(Component& component, GameObject& owner, const TypeInfo* type) {
    // typeid on the reference gives the component's actual class, not the base.
    if (!type) type = registry_.Find(typeid(component));
    component.Bind(owner, type, nextCreationOrder_++);
    // Template components are bound to their owner but enter no list, so they are neither started
    // nor updated.
    if (owner.isTemplate()) return;
    components_.push_back(&component);
    // A component of an unregistered type is walked too, as nothing tells whether it overrides
    // Update.
    if (!type || type->updates) updating_.push_back(&component);
    if (type) {
        if (componentsByType_.size() <= type->index) componentsByType_.resize(type->index + 1);
        componentsByType_[type->index].push_back(&component);
    }
    if (owner.isAwake() && owner.activeInHierarchy() && !owner.isDestroyed()) {
        // Added at run time to a live object: it wakes at once.
        component.Awake();
        // Tested after Awake, which may have disabled the component or hidden its object. The
        // start is queued in either case, and the sweep holds it until the component can run.
        if (component.enabled() && component.isRunnable()) component.OnEnable();
        QueueStart(component);
    }
}
void World::Wake(GameObject& root) {
    if (root.activeInHierarchy() && !root.isDestroyed()) root.PropagateActivation(true);
}
void World::AwakeObject(GameObject& object) {
    // Set before the Awakes, so RegisterComponent finds the object awake and wakes an added
    // component itself. The count fixed below keeps that one from waking twice.
    object.MarkAwake();
    const auto& components = object.components();
    // A component added by one of these Awakes wakes as it is added.
    const std::size_t existing = components.size();
    for (std::size_t i = 0; i < existing; ++i) {
        Component& c = *components[i];
        // An Awake may destroy its own object; the components after it are then left asleep.
        if (object.isDestroyed()) return;
        c.Awake();
        if (c.enabled() && c.isRunnable()) c.OnEnable();
        QueueStart(c);
    }
}
void World::OnActivated(GameObject& object) {
    if (object.isTemplate() || object.isDestroyed()) return;
    // The first activation wakes the object and queues its starts; later ones only bring back
    // parked starts and call OnEnable.
    if (!object.isAwake()) {
        AwakeObject(object);
        return;
    }
    if (!parkedStarts_.empty()) UnparkStarts(object);
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Checked before each component, since an OnEnable may hide or destroy the object.
        if (object.isDestroyed() || !object.activeInHierarchy()) return;
        if (components[i]->enabled()) components[i]->OnEnable();
    }
}
void World::OnDeactivated(GameObject& object) {
    // Routines end here for good: activating the object again does not restart them. Timed calls
    // are not cancelled.
    routines_.StopAllOn(object);
    if (!object.isAwake()) return;
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->enabled()) components[i]->OnDisable();
    }
}
void World::OnComponentEnabled(Component& component, bool enabled) {
    if (enabled) {
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}
void World::Destroy(GameObject& object, float delaySeconds) {
    if (object.isDestroyed() || object.isTemplate()) return;
    if (delaySeconds > 0.0f) {
        // At game time 10, a delay of 2.5 is due at 12.5. Until then the object is unmarked and
        // can still be destroyed sooner. A zero or negative delay takes the path below.
        delayedDestroys_.push_back({&object, Time::time + delaySeconds});
        return;
    }
    // The whole tree counts as destroyed from this moment, though OnDisable and OnDestroy wait for
    // RunDestroys. Only the root is queued.
    ForEachInTree(object, [](GameObject& o) { o.MarkDestroyed(); });
    destroyQueue_.push_back(&object);
}
void World::DestroyTree(GameObject& root) {
    if (root.isDisposed()) return;
    // Read before any callback runs: a tree inactive at this point gets no OnDisable from this
    // walk, even if a callback activates part of it.
    const bool wasActive = root.activeInHierarchy();
    ForEachInTree(root, [&](GameObject& o) {
        o.MarkDestroyed();
        // Leaves out only this object, handled by an earlier destroy; the walk still goes on to
        // its children.
        if (o.isDisposed()) return;
        // Marked before the callbacks, so a nested DestroyTree does not run them a second time.
        o.MarkDisposed();
        routines_.StopAllOn(o);
        // A call may be scheduled on a component that never woke; none may outlive it.
        for (const auto& c : o.components()) timedCalls_.Cancel(*c);
        // An object that never woke had no Awake or OnEnable, so it gets no matching OnDisable or
        // OnDestroy.
        if (!o.isAwake()) return;
        const bool active = wasActive && o.activeInHierarchy();
        for (const auto& c : o.components()) {
            if (active && c->enabled()) c->OnDisable();
            c->OnDestroy();
        }
    });
    hasDestroyed_ = true;
}
void World::CompactDestroyed(bool keepClones) {
    if (!hasDestroyed_) return;
    hasDestroyed_ = false;
    const auto disposed = [](Component* c) { return c->gameObject().isDisposed(); };
    // The lists must be filtered before the objects are freed, because the test reads each
    // component's object.
    std::erase_if(components_, disposed);
    std::erase_if(updating_, disposed);
    for (auto& ofType : componentsByType_) std::erase_if(ofType, disposed);
    // Goes by the owner, since an entry the running sweep has finished with holds a null
    // component.
    const auto ownerDisposed = [](const PendingStart& p) { return p.owner->isDisposed(); };
    std::erase_if(pendingStart_, ownerDisposed);
    std::erase_if(parkedStarts_, ownerDisposed);
    if (keepClones) KeepClones();
    // Detach every disposed object first, while all parents are still alive,
    // so nothing keeps a pointer into freed memory.
    for (auto& object : objects_) {
        if (object && object->isDisposed() && object->parentObject()) object->transform().SetParent(nullptr, false);
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o || o->isDisposed(); });
    clonePool_.DropOrphans();
}
void World::KeepClones() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const GameObject* object = objects_[i].get();
        // A slot may be null once the pool has taken its object. Only copies marked by
        // SetCloneOrigin qualify.
        if (object && object->isDisposed() && object->cloneOrigin()) clonePool_.Keep(objects_, i);
    }
}
// Drops a tree without OnDisable or OnDestroy, unlike DestroyTree. Compaction follows at once, so
// the root must not be used afterwards.
void World::Discard(GameObject& root) {
    ForEachInTree(root, [](GameObject& o) {
        o.MarkDestroyed();
        o.MarkDisposed();
    });
    hasDestroyed_ = true;
    CompactDestroyed();
}
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parentObject()) root = root->parentObject();
    // The whole tree is marked from its root, because UnloadScene looks only at the scene id of
    // roots.
    ForEachInTree(*root, [](GameObject& o) { o.SetSceneId(Scene::kPersistentId); });
}
GameObject* World::Find(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    const auto slash = path.find('/');
    // "/Canvas/Panel/Label" splits into "Canvas" and "Panel/Label"; "/Canvas" alone leaves the
    // rest empty.
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& object : objects_) {
        if (object->parentObject() || object->isTemplate() || object->isDestroyed()) continue;
        if (object->name != rootName) continue;
        // Roots may share a name, so a miss under one goes on to the next.
        if (GameObject* found = object->FindChild(rest)) return found;
    }
    return nullptr;
}
void World::UnloadScene() {
    // Indexed because callbacks may create objects: a new root of the old scene is appended,
    // reached by this loop and destroyed too.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.parentObject() || object.isTemplate() || object.sceneId() == Scene::kPersistentId) continue;
        DestroyTree(object);
    }
    // Copies kept for this scene's play go with it, so none is kept now.
    clonePool_.Clear();
    CompactDestroyed(false);
}
GameObject& World::Instantiate(const GameObject& original) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), nullptr);
}
GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = Copy(original, parent);
    Wake(copy);
    return copy;
}
GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
    GameObject& copy = Copy(original, parent);
    // Placed before Wake, so Awake and OnEnable already see the final position. Both values are in
    // world space, even under a parent.
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    Wake(copy);
    return copy;
}
// Copies of a template reuse the objects of destroyed ones where kept; a
// copy of a live object, or one placed under a template, is made anew.
GameObject& World::Copy(const GameObject& original, GameObject* parent) {
    if (!original.isTemplate() || (parent && parent->isTemplate())) return ObjectCloner::Clone(*this, original, parent);
    GameObject* kept = clonePool_.Take(original, objects_);
    if (!kept) {
        kept = &ObjectCloner::Clone(*this, original, parent);
        clonePool_.NoteNewCopy(original);
    } else {
        ObjectCloner::Renew(*this, original, *kept, parent);
    }
    // Lets KeepClones offer this copy to the pool once it is destroyed.
    kept->SetCloneOrigin(original);
    return *kept;
}
}  // namespace engine
