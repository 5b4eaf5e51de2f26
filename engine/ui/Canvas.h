#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace engine {

class World;

// The root of a UI tree: it spans the 1920x1080 reference screen over the
// camera. Canvases draw (and take touches) by sortingOrder, higher on top;
// a canvas inside another is part of the outer one's tree.
class Canvas final : public Component {
public:
    int sortingOrder = 0;

    // The enabled, active root canvases of the world, bottom first
    // (sortingOrder, then creation order). Reuses out's storage.
    static void CollectRoots(const World& world, std::vector<const Canvas*>& out);

    static void Register(TypeBuilder<Canvas>& t);

private:
    bool IsNested() const;
};

}  // namespace engine
