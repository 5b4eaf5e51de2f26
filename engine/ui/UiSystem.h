#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Component;
class GameObject;
class InputSystem;
class World;

// Touches on the UI of the current engine. A tap is a touch that begins over
// a control and ends over the same control; it runs the control's bindings.
// What lies under a point is the topmost raycast target: an enabled Image or
// Text with raycastTarget, active in the hierarchy, under a root canvas, in
// draw order (canvases by sortingOrder, then later siblings and children on top).
class UiSystem {
public:
    UiSystem();

    // Called once a tick, after the tick's touch list is fixed.
    void ProcessTouches(const std::vector<Touch>& touches);

    Component* Raycast(Vector2 screenPx) const;
    // The control a touch at screenPx would press: the first Button on the
    // topmost raycast target's object or above it.
    Button* ControlAt(Vector2 screenPx) const;
    // A touch of this tick's list, or the pointer, lies over a raycast target:
    // what a Raycast of each point would say, without ordering the targets.
    bool IsPointerOverUi() const;

private:
    struct Press {
        int fingerId;
        ObjectRef<Button> control;
    };

    void BeginPress(const Touch& touch);
    void EndPress(const Touch& touch);
    void ForgetPress(int fingerId);
    static Component* TopmostIn(const GameObject& node, const RectTransform::Frame& parentFrame, Vector2 point);
    template <class Target> static bool AnyTargetUnder(const World& world, const InputSystem& input);
    // The frame TopmostIn gives the node, or none when no enabled root canvas holds it.
    static std::optional<RectTransform::Frame> FrameInRootCanvas(const GameObject& node);
    static RectTransform::Frame FrameBelow(const GameObject& node, const GameObject& root);

    std::vector<Press> presses_;
    // Scratch for the canvas order, kept so a raycast allocates nothing once warm.
    mutable std::vector<const Canvas*> canvases_;
};

}  // namespace engine
