#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"

#include <deque>
#include <new>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The one table of component types: the loader, Instantiate, button
// bindings, timed calls by name and the script harness all read it.
class TypeRegistry {
public:
    // Registers T under name; T::Register(TypeBuilder<T>&) adds its fields.
    template <class T> TypeInfo& Add(std::string name) {
        TypeInfo& info = types_.emplace_back();
        info.index = types_.size() - 1;
        info.name = std::move(name);
        info.type = typeid(T);
        info.create = [] { return std::make_unique<T>(); };
        info.updates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        info.remake = [](Component& component) noexcept -> Component* {
            T& old = static_cast<T&>(component);
            old.~T();
            return ::new (static_cast<void*>(&old)) T();
        };
        TypeBuilder<T> builder(info);
        if constexpr (requires { T::Register(builder); }) T::Register(builder);
        byName_[info.name] = &info;
        byType_[info.type] = &info;
        return info;
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::deque<TypeInfo>& types() const { return types_; }
    void ResetStatics() const;

private:
    std::deque<TypeInfo> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
