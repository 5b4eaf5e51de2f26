#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>

namespace engine {

class Collider2D;
class GameObject;
class Transform;
struct TypeInfo;

// The one base class of every behaviour. The engine calls the hooks at fixed
// moments of the tick (see docs/ARCHITECTURE.md).
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    template <class T> T* GetComponent() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Timed calls by operation name, in game time.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Routines run until their object stops being active in the hierarchy.
    void StartCoroutine(Routine routine);
    bool StartCoroutine(std::string_view routineName);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Engine bookkeeping.
    const TypeInfo* typeInfo() const { return type_; }
    uint64_t creationOrder() const { return creationOrder_; }
    bool hasStarted() const { return started_; }
    bool isDestroyed() const;
    // Enabled, on an active, live object: the engine may call its hooks.
    bool isRunnable() const;
    void Bind(GameObject& owner, const TypeInfo* type, uint64_t order) {
        owner_ = &owner;
        type_ = type;
        creationOrder_ = order;
    }
    void MarkStarted() { started_ = true; }
    void SetEnabledSilently(bool enabled) { enabled_ = enabled; }

private:
    void LogUnscheduled(std::string_view operation, std::string_view why) const;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool started_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }

inline bool Component::isDestroyed() const { return owner_->isDestroyed(); }

inline bool Component::isRunnable() const { return enabled_ && !owner_->isDestroyed() && owner_->activeInHierarchy(); }

}  // namespace engine
