#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Nodes of a preference map made ahead of play: a key first set in play
// takes one instead of allocating, and a dropped key gives its node back.
class SpareNodes {
public:
    using Values = std::map<std::string, int, std::less<>>;
    // A key name up to this long fits a spare node without growing it.
    static constexpr std::size_t kKeyRoom = 32;
    // Room for a game's keys, so none of them allocates when first set.
    static constexpr std::size_t kTypicalKeys = 16;

    explicit SpareNodes(std::size_t count);

    void Set(Values& values, std::string_view key, int value);
    void Erase(Values& values, std::string_view key);
    // Makes `into` hold exactly `from`, reusing its own nodes and the spares.
    void CopyInto(Values& into, const Values& from);

private:
    void Keep(Values::node_type node);

    std::vector<Values::node_type> spares_;
};

}  // namespace engine
