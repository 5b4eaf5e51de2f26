/*
 * Finds the root canvases of a world and puts them in draw order, dropping those that can't run or
 * that sit below another canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

bool Canvas::IsNested() const {
    // Starts at the parent, so a canvas doesn't count as nested in itself.
    for (GameObject* up = gameObject().parentObject(); up; up = up->parentObject()) {
        if (up->GetComponent<Canvas>()) return true;
    }
    return false;
}

void Canvas::CollectRoots(const World& world, std::vector<const Canvas*>& out) {
    out.clear();
    const TypeInfo* type = world.registry().Find(typeid(Canvas));
    if (!type) return;
    for (const Component* c : world.ComponentsOf(*type)) {
        const auto* canvas = static_cast<const Canvas*>(c);
        if (canvas->isRunnable() && !canvas->IsNested()) out.push_back(canvas);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Creation order breaks ties, because std::sort promises no order among equal elements.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
}

void Canvas::Register(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace engine
