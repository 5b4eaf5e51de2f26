#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

bool Canvas::IsNested() const {
    for (GameObject* up = gameObject().parentObject(); up; up = up->parentObject()) {
        if (up->GetComponent<Canvas>()) return true;
    }
    return false;
}

void Canvas::CollectRoots(const std::vector<Component*>& components, std::vector<const Canvas*>& out) {
    out.clear();
    for (const Component* c : components) {
        const auto* canvas = dynamic_cast<const Canvas*>(c);
        if (canvas && canvas->isRunnable() && !canvas->IsNested()) out.push_back(canvas);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
}

void Canvas::Register(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace engine
