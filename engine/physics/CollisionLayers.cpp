/*
 * Turns layer names into Box2D filter bits. A name's position in names_ is its bit number and its
 * index into masks_, which holds the bits it meets; the last index serves all unlisted names.
 * Filters are handed out by value, so a fixture keeps its old bits after Configure until its
 * collider refreshes the filter or attaches again.
 */
#include "engine/physics/CollisionLayers.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

CollisionLayers::CollisionLayers() { masks_.fill(kAllBits); }

void CollisionLayers::Configure(std::vector<std::string> layerNames, const std::vector<LayerPair>& pairsThatNeverMeet) {
    if (layerNames.size() > kMaxNamedLayers) {
        throw std::invalid_argument("at most " + std::to_string(kMaxNamedLayers) + " collision layers, got " +
                                    std::to_string(layerNames.size()));
    }
    // A repeated name would take a second bit that IndexOf, which stops at the first match, could
    // never return.
    for (auto it = layerNames.begin(); it != layerNames.end(); ++it) {
        if (std::find(std::next(it), layerNames.end(), *it) != layerNames.end()) {
            throw std::invalid_argument("collision layer \"" + *it + "\" is listed twice");
        }
    }
    // Built aside and moved in at the end, so a throw leaves the current table as it was.
    CollisionLayers next;
    next.names_ = std::move(layerNames);
    for (const auto& [a, b] : pairsThatNeverMeet) {
        const std::size_t ia = next.IndexOf(a);
        const std::size_t ib = next.IndexOf(b);
        const std::string& unknown = ia == kMaxNamedLayers ? a : b;
        if (ia == kMaxNamedLayers || ib == kMaxNamedLayers) {
            throw std::invalid_argument("collision layer \"" + unknown + "\" is not in the layer list");
        }
        // Both masks lose the other's bit. For indices 0 and 2 they become 0xFFFB and 0xFFFE; a
        // layer paired with itself loses its own bit.
        next.masks_[ia] = static_cast<uint16_t>(next.masks_[ia] & ~(1u << ib));
        next.masks_[ib] = static_cast<uint16_t>(next.masks_[ib] & ~(1u << ia));
    }
    *this = std::move(next);
}

b2Filter CollisionLayers::FilterFor(std::string_view layer) const {
    const std::size_t index = IndexOf(layer);
    b2Filter filter;
    filter.categoryBits = static_cast<uint16_t>(1u << index);
    filter.maskBits = masks_[index];
    // Group 0 leaves the decision to the category and mask bits.
    filter.groupIndex = 0;
    return filter;
}

bool CollisionLayers::Meet(std::string_view a, std::string_view b) const {
    const b2Filter fa = FilterFor(a);
    const b2Filter fb = FilterFor(b);
    return (fa.categoryBits & fb.maskBits) != 0 && (fb.categoryBits & fa.maskBits) != 0;
}

std::size_t CollisionLayers::IndexOf(std::string_view layer) const {
    const auto it = std::find(names_.begin(), names_.end(), layer);
    return it == names_.end() ? kMaxNamedLayers : static_cast<std::size_t>(it - names_.begin());
}

}  // namespace engine
