/*
 * Looks types up by name or by C++ type, null when unregistered, and clears class-wide state in
 * registration order.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // The map's keys are strings, so the view is copied for the lookup.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::ResetStatics() const {
    for (const TypeInfo& type : types_) {
        for (const auto& reset : type.resetStatics) reset();
    }
}

}  // namespace engine
