/*
 * Keeps pointers to the running modules in a small fixed table, searched linearly by a per-type
 * key address; it does not own them.
 */
#include "engine/core/Subsystems.h"

#include <stdexcept>
#include <string>

namespace engine {

void Subsystems::Set(const void* key, void* system) {
    for (std::size_t i = 0; i < count_; ++i) {
        // A withdrawn type keeps its slot with a null system, so providing it again takes up no
        // further capacity.
        if (entries_[i].key == key) {
            entries_[i].system = system;
            return;
        }
    }
    if (count_ == entries_.size()) throw std::logic_error("too many subsystems");
    entries_[count_++] = {key, system};
}

void* Subsystems::Lookup(const void* key) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (entries_[i].key == key) return entries_[i].system;
    }
    return nullptr;
}

void* Subsystems::Find(const void* key, const char* typeName) const {
    void* system = Lookup(key);
    if (!system) throw std::logic_error(std::string("no subsystem of type ") + typeName + " is running");
    return system;
}

}  // namespace engine
