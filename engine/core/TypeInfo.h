#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Routine.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct FieldInfo {
    std::string name;
    // Designer fields may be set by files and are copied by Instantiate;
    // private state starts from its default and only the harness reads it.
    bool designer = true;
    // Class-wide fields ignore the component argument.
    bool classWide = false;
    std::function<void(Component*, const nlohmann::json&, ReadContext&)> read;
    // Puts the value as `get` prints it into `out`.
    std::function<void(const Component*, nlohmann::json& out)> writeTo;
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
    std::function<GameObject*(const Component*)> target;

    // The value as `get` prints it.
    nlohmann::json write(const Component* component) const;
    // From then on a file may give only a number from min to max.
    void LimitToRange(double min, double max);
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component&)> start;
};

// A registered component type: how to make it, its fields and operations.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Its place in the registry, so a world can keep its components by type.
    std::size_t index = 0;
    std::function<std::unique_ptr<Component>()> create;
    // Overrides Component::Update: only such components are walked each tick.
    bool updates = true;
    // Ends a component of exactly this type and makes a default one in its
    // storage, returned for the old pointer: a recycled clone starts from
    // its defaults without allocating. A constructor that throws here ends
    // the program, as no whole object could be left behind.
    Component* (*remake)(Component&) noexcept = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<RoutineInfo> routines;
    // Clears the type's class-wide state (single instances, channels).
    std::vector<std::function<void()>> resetStatics;

    const FieldInfo* FindField(std::string_view fieldName) const;
    // With an argument given, prefers the overload that takes one.
    const OperationInfo* FindOperation(std::string_view operationName, bool withArgument = false) const;
    const RoutineInfo* FindRoutine(std::string_view routineName) const;
};

}  // namespace engine
