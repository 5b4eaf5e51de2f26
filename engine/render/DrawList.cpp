/*
 * Collects what one frame draws into a single list: world sprites and texts first, then UI images
 * and texts. Build sorts the world part by layer, order and creation before any UI item is added,
 * so the UI keeps the order of its object tree. The count of world items marks where the two parts
 * meet. The list and the canvas buffer are members, so their storage is reused from frame to
 * frame.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Mathf.h"
#include "engine/core/Maths.h"
#include "engine/core/World.h"
#include "engine/input/ReferenceScreen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Starting capacities, not limits; the vectors grow past them when needed.
constexpr std::size_t kTypicalItems = 1024;
constexpr std::size_t kTypicalCanvases = 8;

// The world pose seen from the camera: the angle about z and whether the
// rotation shows the object's back (a half turn about y mirrors it).
void SetPose(const Transform& transform, bool flipX, bool flipY, DrawItem& item) {
    const Quaternion rotation = transform.rotation();
    const Vector3 right = rotation * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 up = rotation * Vector3{0.0f, 1.0f, 0.0f};
    // The z part of right x up tells which side faces the camera. A half turn about y gives right
    // (-1, 0) and up (0, 1), so -1 * 1 - 0 = -1 and the object is mirrored.
    const bool mirrored = right.x * up.y - right.y * up.x < 0.0f;
    const Vector3 scale = transform.lossyScale();
    item.position = transform.position();
    // Read from up because a half turn about y reverses right but leaves up alone. A quarter turn
    // counter-clockwise puts up at (-1, 0), and Atan2(1, 0) is 90 degrees.
    item.angle = Maths::Atan2(-up.x, up.y) * Mathf::Rad2Deg;
    item.scale = {std::fabs(scale.x), std::fabs(scale.y)};
    // Each mirror toggles the flip, so two cancel: flipX on a mirrored object with positive scale
    // shows unflipped, and a negative scale.x flips it again.
    item.flipX = (flipX != mirrored) != (scale.x < 0.0f);
    item.flipY = flipY != (scale.y < 0.0f);
}

// The layer keeps its default here; AddWorldItems sets it, as it holds the layer ranks.
DrawItem SpriteItem(const SpriteRenderer& renderer) {
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.sprite = renderer.sprite;
    item.color = renderer.color;
    item.size = renderer.size;
    item.wholeWindow = renderer.scenery;
    item.order = renderer.sortingOrder;
    item.sequence = renderer.creationOrder();
    SetPose(renderer.transform(), renderer.flipX, renderer.flipY, item);
    return item;
}

DrawItem WorldTextItem(const TextMesh& mesh) {
    DrawItem item;
    item.kind = DrawKind::WorldText;
    item.text = mesh.text;
    item.color = mesh.color;
    item.textSize = mesh.LineHeight();
    item.anchor = mesh.anchor;
    item.order = mesh.sortingOrder;
    item.sequence = mesh.creationOrder();
    SetPose(mesh.transform(), false, false, item);
    return item;
}

// A rect larger than the screen counts too, but one that falls short on a single side does not.
bool CoversReferenceScreen(const Rect& rect) {
    return rect.x <= 0.0f && rect.y <= 0.0f && rect.x + rect.width >= ReferenceScreen::kWidth &&
           rect.y + rect.height >= ReferenceScreen::kHeight;
}

DrawItem UiImageItem(const Image& image, const Rect& rect) {
    DrawItem item;
    item.kind = DrawKind::UiImage;
    item.sprite = image.sprite;
    item.color = image.color;
    item.rect = rect;
    // Keeps the fill within what DrawItem allows: 1.4 becomes 1 and -0.2 becomes 0.
    item.fill = Mathf::Clamp01(image.fillAmount);
    item.wholeWindow = CoversReferenceScreen(rect);
    return item;
}

DrawItem UiTextItem(const Text& text, const Rect& rect) {
    DrawItem item;
    item.kind = DrawKind::UiText;
    item.text = text.text;
    item.color = text.color;
    item.rect = rect;
    item.textSize = static_cast<float>(text.fontSize);
    item.anchor = text.alignment;
    return item;
}

}  // namespace

DrawList::DrawList() {
    items_.reserve(kTypicalItems);
    canvases_.reserve(kTypicalCanvases);
}

void DrawList::Build(const World& world) {
    items_.clear();
    AddWorldItems(world, world.subsystems().Get<SortingLayers>());
    // Must run before AddUiItems: the sort covers the whole list, and UI items carry no sort keys
    // that would keep their order.
    SortWorldItems();
    worldCount_ = items_.size();
    AddUiItems(world);
}

void DrawList::AddWorldItems(const World& world, const SortingLayers& layers) {
    for (const Component* c : world.components()) {
        // Components that are not runnable draw nothing this frame.
        if (!c->isRunnable()) continue;
        if (const auto* renderer = dynamic_cast<const SpriteRenderer*>(c)) {
            items_.push_back(SpriteItem(*renderer));
            items_.back().layer = layers.Rank(renderer->sortingLayerName);
        } else if (const auto* mesh = dynamic_cast<const TextMesh*>(c)) {
            items_.push_back(WorldTextItem(*mesh));
            items_.back().layer = layers.Rank(mesh->sortingLayerName);
        }
    }
}

void DrawList::SortWorldItems() {
    // The creation sequence makes every key unique, so a plain sort is stable enough.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

void DrawList::AddUiItems(const World& world) {
    Canvas::CollectRoots(world, canvases_);
    // Each root canvas starts from the whole screen's frame, and later canvases land after, so
    // over, earlier ones.
    for (const Canvas* canvas : canvases_) AddUiTree(canvas->gameObject(), RectTransform::ScreenFrame());
}

// Walks depth first and adds a node's own items before its children's, so children are drawn over
// their parent and later siblings over earlier ones. An inactive node hides its whole subtree.
void DrawList::AddUiTree(const GameObject& node, const RectTransform::Frame& parentFrame) {
    if (!node.activeSelf()) return;
    const auto* rect = node.GetComponent<RectTransform>();
    // A node without a RectTransform draws nothing itself but passes its parent's frame on, so
    // children below it are still placed.
    const RectTransform::Frame frame = rect ? rect->Place(parentFrame) : parentFrame;
    if (rect) {
        for (const auto& c : node.components()) {
            // Disabling a component hides only that component; the node's other items and its
            // children still appear.
            if (!c->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                items_.push_back(UiImageItem(*image, frame.rect));
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                items_.push_back(UiTextItem(*text, frame.rect));
            }
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) AddUiTree(*node.GetChild(i), frame);
}

}  // namespace engine
