#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where a UI element sits, in reference pixels. Its pivot is placed at
// `anchor` (0..1 across the parent's rect) plus anchoredPosition; size is
// measured in the parent's pixels and grows with the object's own scale, which
// also scales everything below it. The parent is the nearest ancestor with a
// RectTransform; a root canvas (or an element with none above) spans the screen.
class RectTransform final : public Component {
public:
    Vector2 anchor{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // A placed rect and the scale its children are laid out at.
    struct Frame {
        Rect rect;
        Vector2 scale{1.0f, 1.0f};
    };
    static Frame ScreenFrame();

    // This element's frame inside its parent's frame.
    Frame Place(const Frame& parent) const;
    // The same for an element with a canvas above it, which never spans the screen.
    Frame PlaceUnderCanvas(const Frame& parent) const;
    // This element's frame through its parents.
    Frame Layout() const;
    Rect ScreenRect() const { return Layout().rect; }
    // The rect's centre on the world plane, so world objects can fly to it.
    Vector3 WorldPosition() const;

    static void Register(TypeBuilder<RectTransform>& t);

private:
    bool SpansScreen() const;
    Frame ParentFrame() const;
};

}  // namespace engine
