/*
 * Keeps a scene node's identity, components and active state in step with its place in the
 * transform tree. A change of flag or parent first recomputes the cached activeChain_ of the whole
 * subtree; if the effective state changed, the World is then told, parent before child. Identity
 * is a slot in ObjectTable, so handles read as null once that slot is released. A node kept for
 * reuse goes through Retire and later Renew, which gives it a new slot.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ObjectRef.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), slot_(ObjectTable::Acquire(this)) {}

GameObject::~GameObject() {
    transform_.SetParent(nullptr, false);
    // Children are owned by the world's list; detach them so none points here.
    while (transform_.childCount() > 0) transform_.GetChild(transform_.childCount() - 1)->SetParent(nullptr, false);
    // Retire leaves slot_ at 0, so a retired object does not release its slot a second time here.
    if (slot_ != 0) ObjectTable::Release(slot_);
}

const GameObject* GameObject::cloneOrigin() const {
    // Slot and generation are compared without touching the original, so one that is gone gives
    // null and is not dereferenced.
    return origin_ && ObjectTable::IsAlive(originSlot_, originGeneration_) ? origin_ : nullptr;
}

void GameObject::SetCloneOrigin(const GameObject& original) {
    origin_ = &original;
    originSlot_ = original.slot_;
    originGeneration_ = ObjectTable::GenerationOf(original.slot_);
}

void GameObject::Retire() {
    ObjectTable::Release(slot_);
    slot_ = 0;
    for (auto& owned : components_) {
        const TypeInfo* type = owned->typeInfo();
        // remake puts the fresh component at the old one's address, so release must come before
        // reset; reset alone would delete the object just made. The type is read first, while the
        // old component still exists.
        Component* fresh = type->remake(*owned);
        // The same storage now holds the fresh component.
        (void)owned.release();
        owned.reset(fresh);
        fresh->Bind(*this, type, 0);
    }
}

void GameObject::Renew() {
    slot_ = ObjectTable::Acquire(this);
    lastActiveInHierarchy_ = false;
    destroyed_ = false;
    disposed_ = false;
    awake_ = false;
    template_ = false;
    origin_ = nullptr;
}

void GameObject::RefreshActiveChain() {
    const GameObject* parent = parentObject();
    // Reads only the parent's cached flag, so the walk must go from parent to child.
    activeChain_ = activeSelf_ && (!parent || parent->activeChain_);
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveChain();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveChain();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !destroyed_) PropagateActivation(nowActive);
}

void GameObject::OnParentChanged() {
    world_.NoteStructureChanged();
    RefreshActiveChain();
    const bool nowActive = activeInHierarchy();
    if (nowActive != lastActiveInHierarchy_ && !destroyed_ && !template_ && awake_) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    lastActiveInHierarchy_ = nowActive;
    if (nowActive) {
        world_.OnActivated(*this);
    } else {
        world_.OnDeactivated(*this);
    }
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        GameObject& child = transform_.GetChild(i)->gameObject();
        // A child whose own flag is off stays inactive either way, so its whole subtree is
        // skipped.
        if (child.activeSelf_ && !child.destroyed_) child.PropagateActivation(nowActive);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) { return AttachComponent(type.create(), &type); }

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* raw = component.get();
    components_.push_back(std::move(component));
    world_.NoteStructureChanged();
    // Registration follows the push_back, so the component is already in components_ when the
    // World sees it. type is null for components made through the template AddComponent.
    world_.RegisterComponent(*raw, *this, type);
    return raw;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    Transform* child = transform_.GetChild(index);
    return child ? &child->gameObject() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view relativePath) const {
    const GameObject* current = this;
    while (!relativePath.empty()) {
        const auto slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        // Empty parts are skipped: "/Panel//Label" walks to Panel, then Label, and an empty path
        // returns this object.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (Transform* child : current->transform_.children()) {
            if (child->gameObject().name == part && !child->gameObject().destroyed_) {
                next = &child->gameObject();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    const GameObject* parent = parentObject();
    return (parent ? parent->path() : std::string{}) + "/" + name;
}

}  // namespace engine
