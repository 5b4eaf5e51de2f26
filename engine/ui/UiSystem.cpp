/*
 * Turns touches into button clicks and answers what UI lies under a point. ProcessTouches
 * remembers the button under each finger that goes down and clicks it if the finger lifts over the
 * same one. Those lookups go through Raycast, which searches the canvas trees from the top down.
 * IsPointerOverUi takes the opposite way: it starts from the targets and works out each one's
 * frame, so FrameBelow has to place elements exactly as TopmostIn does.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

// Starting capacities only; both vectors grow past them when needed.
constexpr std::size_t kTypicalFingers = 10;
constexpr std::size_t kTypicalCanvases = 8;

// A root canvas object takes touches through any of its canvases that runs.
bool TakesTouches(const GameObject& root) {
    for (const auto& c : root.components()) {
        const Component& component = *c;
        // The typeid comparison matches Canvas itself and not a class derived from it.
        if (typeid(component) == typeid(Canvas) && component.isRunnable()) return true;
    }
    return false;
}

bool IsRaycastTarget(const Component& c) {
    if (!c.enabled()) return false;
    if (const auto* image = dynamic_cast<const Image*>(&c)) return image->raycastTarget;
    if (const auto* text = dynamic_cast<const Text*>(&c)) return text->raycastTarget;
    return false;
}

}  // namespace

UiSystem::UiSystem() {
    presses_.reserve(kTypicalFingers);
    canvases_.reserve(kTypicalCanvases);
}

void UiSystem::ProcessTouches(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began: BeginPress(touch); break;
            case TouchPhase::Ended: EndPress(touch); break;
            case TouchPhase::Canceled: ForgetPress(touch.fingerId); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: break;
        }
    }
}

void UiSystem::BeginPress(const Touch& touch) {
    // A finger holds at most one press, so a leftover from an earlier touch with the same id goes
    // first, even when the new touch hits no button.
    ForgetPress(touch.fingerId);
    if (Button* control = ControlAt(touch.position)) presses_.push_back({touch.fingerId, control});
}

void UiSystem::EndPress(const Touch& touch) {
    auto press =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    if (press == presses_.end()) return;
    // The button is copied out and the press erased before Click, so nothing here still relies on
    // the iterator if a binding changes the list.
    Button* pressed = press->control.get();
    presses_.erase(press);
    // ControlAt also gives null over empty screen, so an empty ref has to be ruled out before the
    // two are compared.
    if (pressed && ControlAt(touch.position) == pressed) pressed->Click();
}

void UiSystem::ForgetPress(int fingerId) {
    std::erase_if(presses_, [&](const Press& p) { return p.fingerId == fingerId; });
}

Component* UiSystem::TopmostIn(const GameObject& node, const RectTransform::Frame& parentFrame, Vector2 point) {
    // An inactive node hides its whole subtree, so its children are not searched.
    if (!node.activeSelf()) return nullptr;
    const auto* rect = node.GetComponent<RectTransform>();
    // A node without a RectTransform takes no hits itself but hands its parent's frame on to its
    // children.
    const RectTransform::Frame frame = rect ? rect->Place(parentFrame) : parentFrame;
    // Reverse draw order: later children first, then the node beneath them.
    for (std::size_t i = node.childCount(); i-- > 0;) {
        // Children are tried before the node's own rect is checked, so a child that sticks out of
        // its parent can still be hit there.
        if (Component* hit = TopmostIn(*node.GetChild(i), frame, point)) return hit;
    }
    if (!rect || !frame.rect.Contains(point)) return nullptr;
    const auto& components = node.components();
    for (std::size_t i = components.size(); i-- > 0;) {
        if (IsRaycastTarget(*components[i])) return components[i].get();
    }
    return nullptr;
}

Component* UiSystem::Raycast(Vector2 screenPx) const {
    Canvas::CollectRoots(World::current(), canvases_);
    // Walks the collected canvases from last to first, so the one drawn on top answers first.
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        if (Component* hit = TopmostIn(canvases_[i]->gameObject(), RectTransform::ScreenFrame(), screenPx)) return hit;
    }
    return nullptr;
}

Button* UiSystem::ControlAt(Vector2 screenPx) const {
    Component* hit = Raycast(screenPx);
    // Climbing from the hit lets a label or icon inside a button press that button. A target with
    // no button above it still blocks whatever lies beneath, since only the topmost hit is
    // followed.
    for (GameObject* object = hit ? &hit->gameObject() : nullptr; object; object = object->parentObject()) {
        if (auto* button = object->GetComponent<Button>()) return button;
    }
    return nullptr;
}

// Only targets active in the hierarchy are placed: a hidden page costs one check.
template <class Target> bool UiSystem::AnyTargetUnder(const World& world, const InputSystem& input) {
    const TypeInfo* type = world.registry().Find(typeid(Target));
    if (!type) return false;
    for (const Component* c : world.ComponentsOf(*type)) {
        const auto& target = static_cast<const Target&>(*c);
        if (!target.enabled() || !target.raycastTarget || !target.gameObject().activeInHierarchy()) continue;
        // TopmostIn never reports an object without a RectTransform, so it is passed over here
        // too.
        if (!target.gameObject().template GetComponent<RectTransform>()) continue;
        const std::optional<RectTransform::Frame> frame = FrameInRootCanvas(target.gameObject());
        if (!frame) continue;
        for (const Touch& touch : input.touches()) {
            if (frame->rect.Contains(touch.position)) return true;
        }
        if (input.hasPointer() && frame->rect.Contains(input.pointerPosition())) return true;
    }
    return false;
}

bool UiSystem::IsPointerOverUi() const {
    const World& world = World::current();
    const InputSystem& input = world.subsystems().Get<InputSystem>();
    // With no touch and no pointer there is no point to test, which saves going through the
    // targets.
    if (input.touches().empty() && !input.hasPointer()) return false;
    return AnyTargetUnder<Image>(world, input) || AnyTargetUnder<Text>(world, input);
}

std::optional<RectTransform::Frame> UiSystem::FrameInRootCanvas(const GameObject& node) {
    const GameObject* root = nullptr;
    for (const GameObject* up = &node; up; up = up->parentObject()) {
        // Overwritten at each canvas on the way up, so the outermost one is left at the end.
        if (up->GetComponent<Canvas>()) root = up;
    }
    if (!root || !TakesTouches(*root)) return std::nullopt;
    return FrameBelow(node, *root);
}

RectTransform::Frame UiSystem::FrameBelow(const GameObject& node, const GameObject& root) {
    // The root canvas spans the screen, and everything below it has that canvas above, so no
    // element on the way down needs its own walk up for canvases.
    if (&node == &root) return RectTransform::ScreenFrame();
    // The root must be the node itself or one of its ancestors: that is what ends the recursion
    // and keeps parentObject from being null here.
    const RectTransform::Frame parentFrame = FrameBelow(*node.parentObject(), root);
    const auto* rect = node.GetComponent<RectTransform>();
    return rect ? rect->PlaceUnderCanvas(parentFrame) : parentFrame;
}

}  // namespace engine
