#pragma once

#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class World;
struct TypeInfo;

// A node of a scene: name, tag, own active flag, a transform and components.
// Objects are made by the World (loading, Instantiate, CreateObject) and
// owned by it; game code holds them through ObjectRef or plain pointers that
// do not outlive the tick.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeChain_ && !template_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parentObject() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }
    GameObject* GetChild(std::size_t index) const;
    std::size_t childCount() const { return transform_.childCount(); }
    // A child path such as "Panel/Label", relative to this object.
    GameObject* FindChild(std::string_view relativePath) const;
    // The path from the root, "/Canvas/Panel/Label".
    std::string path() const;

    uint32_t slotIndex() const { return slot_; }
    uint64_t creationOrder() const { return creationOrder_; }
    // Destroy was called: from then on the object runs nothing.
    bool isDestroyed() const { return destroyed_; }
    bool isAwake() const { return awake_; }
    // Prefab templates live outside every scene and never run.
    bool isTemplate() const { return template_; }
    int sceneId() const { return sceneId_; }

    // Engine bookkeeping.
    void OnParentChanged();
    void MarkDestroyed() { destroyed_ = true; }
    // OnDisable and OnDestroy have run; the object is freed at the end of the tick.
    bool isDisposed() const { return disposed_; }
    void MarkDisposed() { disposed_ = true; }
    void MarkAwake() { awake_ = true; }
    void SetTemplate(bool isTemplate) { template_ = isTemplate; }
    void SetSceneId(int id) { sceneId_ = id; }
    void SetActiveSilently(bool active) {
        activeSelf_ = active;
        RefreshActiveChain();
    }
    void SetCreationOrder(uint64_t order) { creationOrder_ = order; }
    // The prefab template an Instantiate copied this tree from (on the
    // copy's root), while that template lives.
    const GameObject* cloneOrigin() const;
    void SetCloneOrigin(const GameObject& original);
    // A destroyed clone kept for reuse: its handles read as null and every
    // component is made again from its type's defaults, still unregistered.
    void Retire();
    // A kept clone made live again: a new identity, not awake, no origin.
    void Renew();
    Component* AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type);

    // Runs the engine's activation hooks down the tree (children that are
    // themselves active follow).
    void PropagateActivation(bool nowActive);

private:
    void RefreshActiveChain();

    World& world_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // This object's and every parent's own flag, kept as they change.
    bool activeChain_ = true;
    bool lastActiveInHierarchy_ = false;
    bool destroyed_ = false;
    bool disposed_ = false;
    bool awake_ = false;
    bool template_ = false;
    int sceneId_ = 0;
    uint32_t slot_ = 0;
    uint64_t creationOrder_ = 0;
    const GameObject* origin_ = nullptr;
    uint32_t originSlot_ = 0;
    uint32_t originGeneration_ = 0;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if constexpr (std::is_final_v<T>) {
            // No subclass can match: one type comparison instead of a cast.
            const Component& component = *c;
            if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
        } else if (auto* typed = dynamic_cast<T*>(c.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T> T* GameObject::AddComponent() {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(), nullptr));
}

}  // namespace engine
