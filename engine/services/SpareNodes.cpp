/*
 * Moves detached std::map nodes between a spare list and the maps it is given. The constructor
 * fills the list, Set draws from it, and Erase and CopyInto hand nodes back through Keep.
 */
#include "engine/services/SpareNodes.h"

namespace engine {

SpareNodes::SpareNodes(std::size_t count) {
    spares_.reserve(count);
    Values made;
    for (std::size_t i = 0; i < count; ++i) made.emplace(std::to_string(i), 0);
    // A node can only be made inside a map, hence the throwaway number keys.
    while (!made.empty()) {
        Values::node_type node = made.extract(made.begin());
        node.key().reserve(kKeyRoom);
        spares_.push_back(std::move(node));
    }
}

void SpareNodes::Set(Values& values, std::string_view key, int value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        found->second = value;
        return;
    }
    // With no spares left, the key is still set, at the cost of an allocation.
    if (spares_.empty()) {
        values.emplace(std::string(key), value);
        return;
    }
    Values::node_type node = std::move(spares_.back());
    spares_.pop_back();
    // The key may be changed only while the node is outside a map.
    node.key().assign(key);
    node.mapped() = value;
    values.insert(std::move(node));
}

void SpareNodes::Erase(Values& values, std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end()) Keep(values.extract(found));
}

void SpareNodes::CopyInto(Values& into, const Values& from) {
    // Dropped keys go first, so their nodes can serve the new keys below.
    for (auto it = into.begin(); it != into.end();) {
        const auto next = std::next(it);
        if (!from.contains(it->first)) Keep(into.extract(it));
        it = next;
    }
    for (const auto& [key, value] : from) Set(into, key, value);
}

// Only as many as were made, so keeping one never grows the list.
void SpareNodes::Keep(Values::node_type node) {
    if (spares_.size() < spares_.capacity()) spares_.push_back(std::move(node));
}

}  // namespace engine
