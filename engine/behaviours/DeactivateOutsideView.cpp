/*
 * Tests the object's world position, a single point rather than its sprite's extent, on each
 * update.
 */
#include "engine/behaviours/DeactivateOutsideView.h"

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"

namespace engine {

void DeactivateOutsideView::Register(TypeBuilder<DeactivateOutsideView>& t) {
    t.field("margin", &DeactivateOutsideView::margin).field("belowOnly", &DeactivateOutsideView::belowOnly);
}

bool DeactivateOutsideView::IsOut() const {
    const Vector3 p = transform().position();
    // With the bottom edge at -5 and margin 1, only y below -6 counts; leaving sideways or upwards
    // is ignored.
    if (belowOnly) return p.y < Camera::view().bottom - margin;
    return !Camera::IsInView(p, margin);
}

void DeactivateOutsideView::Update() {
    if (IsOut()) gameObject().SetActive(false);
}

}  // namespace engine
