/*
 * Looks up a component type's fields, operations and routines by name, prints field values as JSON
 * and narrows what a field accepts. Lookups scan in registration order, need an exact name and
 * give null when nothing matches. A range check wraps the field's existing reader, so the reader
 * must be set first.
 */
#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// 1000, 0.5: a bound as a designer writes it.
std::string NumberText(double value) {
    // A whole double dumps as 1000.0, which is cut to 1000; 0.5 stays whole.
    std::string text = nlohmann::json(value).dump();
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

}  // namespace

nlohmann::json FieldInfo::write(const Component* component) const {
    nlohmann::json out;
    writeTo(component, out);
    return out;
}

void FieldInfo::LimitToRange(double min, double max) {
    read = [readValue = std::move(read), min, max](Component* c, const nlohmann::json& j, ReadContext& ctx) {
        // Both bounds are allowed. A value that is no number passes on to the wrapped reader.
        if (j.is_number() && !(j.get<double>() >= min && j.get<double>() <= max)) {
            throw FieldError{"expected a number from " + NumberText(min) + " to " + NumberText(max) + ", got " +
                             j.dump()};
        }
        readValue(c, j, ctx);
    };
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName, bool withArgument) const {
    const OperationInfo* fallback = nullptr;
    for (const OperationInfo& op : operations) {
        if (op.name != operationName) continue;
        if (op.takesInt == withArgument) return &op;
        // The first overload of that name serves when none has the wanted form.
        if (!fallback) fallback = &op;
    }
    return fallback;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view routineName) const {
    for (const RoutineInfo& r : routines) {
        if (r.name == routineName) return &r;
    }
    return nullptr;
}

}  // namespace engine
