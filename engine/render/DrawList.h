#pragma once

#include "engine/render/DrawItem.h"
#include "engine/ui/RectTransform.h"

#include <cstddef>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class SortingLayers;
class World;

// What to draw this frame, bottom first: the world's sprites and texts
// (active and enabled) by sorting layer (the world's SortingLayers), order
// and creation, then the UI of every root canvas by sortingOrder, each in
// hierarchy order (a node, then its children). Building again reuses the storage, so a warm list allocates nothing.
class DrawList {
public:
    DrawList();

    void Build(const World& world);

    const std::vector<DrawItem>& items() const { return items_; }
    // Items before this index are world items, the rest UI.
    std::size_t worldCount() const { return worldCount_; }

private:
    void AddWorldItems(const World& world, const SortingLayers& layers);
    void SortWorldItems();
    void AddUiItems(const World& world);
    void AddUiTree(const GameObject& node, const RectTransform::Frame& parentFrame);

    std::vector<DrawItem> items_;
    std::vector<const Canvas*> canvases_;
    std::size_t worldCount_ = 0;
};

}  // namespace engine
