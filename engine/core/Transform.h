#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstddef>
#include <vector>

namespace engine {

class GameObject;

// Placement of an object: local position, rotation and scale relative to its
// parent; world values are derived through the parent chain and kept until a
// local value of this transform or of one above it changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkMoved();
    }
    void setLocalRotation(Quaternion q) {
        localRotation_ = q;
        MarkMoved();
    }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        MarkMoved();
    }

    Vector3 position() const { return Placed().position; }
    Quaternion rotation() const { return Placed().rotation; }
    Vector3 lossyScale() const { return Placed().scale; }
    void setPosition(Vector3 world);
    void setRotation(Quaternion world);

    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 worldDelta) { setPosition(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    // keepWorld keeps the world placement; otherwise the local values stay.
    void SetParent(Transform* newParent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform& ancestor) const;

private:
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    const Placement& Placed() const {
        if (stale_) Place();
        return world_;
    }
    void Place() const;
    // A stale transform's descendants are all stale, so marking stops at one.
    void MarkMoved();

    GameObject& owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Placement world_;
    mutable bool stale_ = true;
};

}  // namespace engine
