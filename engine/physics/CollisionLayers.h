#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct b2Filter;

namespace engine {

// Which collider layers meet, as Box2D category and mask bits. Each named
// layer owns one bit; a layer name that is not in the table shares one more
// bit with every other unlisted name and meets everything. With no table
// every layer meets every layer.
class CollisionLayers {
public:
    static constexpr std::size_t kMaxNamedLayers = 15;
    using LayerPair = std::pair<std::string, std::string>;

    CollisionLayers();

    // Replaces the table: every pair of the named layers meets except the
    // pairs listed (a layer may also be kept apart from itself). Throws
    // std::invalid_argument for too many or repeated names, or a pair naming
    // a layer that is not in the list; the table is unchanged then.
    void Configure(std::vector<std::string> layerNames, const std::vector<LayerPair>& pairsThatNeverMeet);

    b2Filter FilterFor(std::string_view layer) const;
    bool Meet(std::string_view a, std::string_view b) const;

private:
    static constexpr uint16_t kUnlistedBit = 1u << kMaxNamedLayers;
    static constexpr uint16_t kAllBits = 0xFFFF;

    // The layer's bit index; kMaxNamedLayers for an unlisted name.
    std::size_t IndexOf(std::string_view layer) const;

    std::vector<std::string> names_;
    std::array<uint16_t, kMaxNamedLayers + 1> masks_;
};

}  // namespace engine
