#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"

#include <string>

namespace engine {

// Draws a sprite centred on its object, in the world.
class SpriteRenderer final : public Component {
public:
    std::string sprite;
    Color color{};
    bool flipX = false;
    bool flipY = false;
    // Draw order: by layer (see SortingLayers), then order, then creation.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // The sprite's box in world units, before the object's scale.
    Vector2 size{1.0f, 1.0f};
    // Scenery (sky, clouds, hills, ground) also fills the window's margins
    // beyond the 16:9 view; everything else stays inside the view.
    bool scenery = false;

    static void Register(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
