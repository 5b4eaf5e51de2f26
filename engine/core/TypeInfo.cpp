/*
 * Finds a type's entries by name with linear searches; a missing name gives null, and the returned
 * pointers may dangle once more entries are added.
 */
#include "engine/core/TypeInfo.h"

namespace engine {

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
        // With only Play() registered and an argument wanted, Play() is returned, and its wrapper
        // ignores the int.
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
