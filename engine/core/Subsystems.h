#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>

namespace engine {

// The modules a world runs with (physics, input, audio, ...), found by type.
// The conductor above the modules provides them, so a module reaches its
// siblings' state through the world without an arrow up the layers.
class Subsystems {
public:
    template <class T> void Provide(T& system) { Set(Key<T>(), &system); }
    // Throws std::logic_error naming T when no such module runs.
    template <class T> T& Get() const { return *static_cast<T*>(Find(Key<T>(), typeid(T).name())); }
    // Null when no such module runs.
    template <class T> T* Find() const { return static_cast<T*>(Lookup(Key<T>())); }

private:
    template <class T> static const void* Key() {
        static const char key = 0;
        return &key;
    }
    void Set(const void* key, void* system);
    void* Lookup(const void* key) const;
    void* Find(const void* key, const char* typeName) const;

    struct Entry {
        const void* key = nullptr;
        void* system = nullptr;
    };
    std::array<Entry, 12> entries_{};
    std::size_t count_ = 0;
};

}  // namespace engine
