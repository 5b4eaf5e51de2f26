/*
 * Derives world placement from local values on demand and caches it. Changes go through the local
 * setters, which mark the transform and its descendants stale; the next read recomputes,
 * refreshing stale parents first. World setters convert into the parent's space.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {

// A zero divisor gives 0 on that axis, so a flattened parent yields no infinity.
Vector3 Divide(Vector3 v, Vector3 by) {
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, by.x), safe(v.y, by.y), safe(v.z, by.z)};
}

}  // namespace

void Transform::Place() const {
    if (parent_) {
        const Placement& above = parent_->Placed();
        // A parent at x 10 with scale 2 and no rotation puts local x 3 at 10 + 2 * 3 = 16.
        world_.position = above.position + above.rotation * Vector3::Scale(above.scale, localPosition_);
        world_.rotation = above.rotation * localRotation_;
        world_.scale = Vector3::Scale(above.scale, localScale_);
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    stale_ = false;
}

void Transform::MarkMoved() {
    if (stale_) return;
    stale_ = true;
    for (Transform* child : children_) child->MarkMoved();
}

void Transform::setPosition(Vector3 world) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::setRotation(Quaternion world) {
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint's steps in reverse order; Inverse only negates x, y and z, so the
    // rotation must be of unit length.
    return Divide(Quaternion::Inverse(rotation()) * (world - position()), lossyScale());
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    // Also refuses a cycle, which would make the walks up the parent chain endless.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    // Read before relinking, while they still come from the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    MarkMoved();
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        setLocalScale(parent_ ? Divide(worldScale, parent_->lossyScale()) : worldScale);
    }
    owner_.OnParentChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
