/*
 * Decides which SVG elements are accepted, how they nest and what kind of value each attribute
 * holds. It is all lookup in constant tables and keeps no state, so a name absent from the tables
 * is refused. Elements fall into two groups: drawn ones, which share the painting attributes, and
 * the rest, which take only attributes of their own. The kind that KindOf gives for an attribute
 * is what SvgPrecheckValue::Fits needs to judge the value's text.
 */
#include "platform/sdl/SvgPrecheckElements.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

using Kind = SvgPrecheckValue::Kind;

// One list with three uses: these names are known, may stand in svg or g, and take the painting
// attributes. A name added here gains all three at once, but still needs entries in kOwn for its
// geometry.
constexpr std::string_view kDrawn[] = {"g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
constexpr std::string_view kOthers[] = {"svg", "defs", "linearGradient", "radialGradient", "stop"};

// A template because the two lists differ in length; names match exactly, so case counts.
template <typename Names> bool IsIn(const Names& names, std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsGradient(std::string_view element) { return element == "linearGradient" || element == "radialGradient"; }

struct Attribute {
    std::string_view name;
    Kind kind;
};

// How a group or a shape is painted; a group passes it on to what it holds.
constexpr Attribute kPainting[] = {
    {"fill", Kind::Paint},
    {"stroke", Kind::Paint},
    {"stroke-width", Kind::Length},
    {"stroke-linecap", Kind::LineCap},
    {"stroke-linejoin", Kind::LineJoin},
    {"fill-opacity", Kind::Number},
    {"stroke-opacity", Kind::Number},
    {"opacity", Kind::Number},
    {"transform", Kind::Transform},
};

struct OwnAttribute {
    std::string_view element;
    Attribute attribute;
};

// Attributes tied to one element, matched on the pair: width is found for rect but not for circle.
// An element may have no entry, as g and defs do.
constexpr OwnAttribute kOwn[] = {
    {"svg", {"xmlns", Kind::Namespace}},
    {"svg", {"version", Kind::Number}},
    {"svg", {"width", Kind::Length}},
    {"svg", {"height", Kind::Length}},
    {"svg", {"viewBox", Kind::ViewBox}},
    {"path", {"d", Kind::PathData}},
    {"rect", {"x", Kind::Length}},
    {"rect", {"y", Kind::Length}},
    {"rect", {"width", Kind::Length}},
    {"rect", {"height", Kind::Length}},
    {"rect", {"rx", Kind::Length}},
    {"rect", {"ry", Kind::Length}},
    {"circle", {"cx", Kind::Length}},
    {"circle", {"cy", Kind::Length}},
    {"circle", {"r", Kind::Length}},
    {"ellipse", {"cx", Kind::Length}},
    {"ellipse", {"cy", Kind::Length}},
    {"ellipse", {"rx", Kind::Length}},
    {"ellipse", {"ry", Kind::Length}},
    {"line", {"x1", Kind::Length}},
    {"line", {"y1", Kind::Length}},
    {"line", {"x2", Kind::Length}},
    {"line", {"y2", Kind::Length}},
    {"polyline", {"points", Kind::Points}},
    {"polygon", {"points", Kind::Points}},
    {"linearGradient", {"id", Kind::Name}},
    {"linearGradient", {"x1", Kind::Length}},
    {"linearGradient", {"y1", Kind::Length}},
    {"linearGradient", {"x2", Kind::Length}},
    {"linearGradient", {"y2", Kind::Length}},
    {"radialGradient", {"id", Kind::Name}},
    {"radialGradient", {"cx", Kind::Length}},
    {"radialGradient", {"cy", Kind::Length}},
    {"radialGradient", {"r", Kind::Length}},
    {"stop", {"offset", Kind::Length}},
    {"stop", {"stop-color", Kind::Colour}},
    {"stop", {"stop-opacity", Kind::Number}},
};

}  // namespace

bool SvgPrecheckElements::Known(std::string_view element) { return IsIn(kDrawn, element) || IsIn(kOthers, element); }

bool SvgPrecheckElements::MayHold(std::string_view parent, std::string_view child) {
    if (parent.empty()) return child == "svg";
    // svg is not among the drawn names, so an svg inside another is refused, while a g may hold
    // further groups to any depth.
    if (parent == "svg" || parent == "g") return IsIn(kDrawn, child) || child == "defs";
    if (parent == "defs") return IsGradient(child);
    // Shapes and stops come down to here as parents and hold nothing, since only a gradient passes
    // the first test.
    return IsGradient(parent) && child == "stop";
}

std::optional<Kind> SvgPrecheckElements::KindOf(std::string_view element, std::string_view attribute) {
    const auto* own = std::find_if(std::begin(kOwn), std::end(kOwn), [&](const OwnAttribute& entry) {
        return entry.element == element && entry.attribute.name == attribute;
    });
    // The element's own table comes first. For a rect, x is found here and fill falls through to
    // the painting table; for a stop, fill ends at the next line with no kind.
    if (own != std::end(kOwn)) return own->attribute.kind;
    if (!IsIn(kDrawn, element)) return std::nullopt;
    const auto* painting = std::find_if(std::begin(kPainting), std::end(kPainting),
                                        [&](const Attribute& entry) { return entry.name == attribute; });
    if (painting == std::end(kPainting)) return std::nullopt;
    return painting->kind;
}

}  // namespace platform
