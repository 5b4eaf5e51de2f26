/*
 * Writes parsed references back as script text, with one shared rule for when the instance number
 * is shown.
 */
#include "app/ScriptCommand.h"

namespace app {
namespace {

std::string ComponentName(const std::string& component, int instance) {
    if (instance == 0) return component;
    return component + "#" + std::to_string(instance);
}

}  // namespace

std::string FieldPath::ToString() const {
    std::string result = ComponentName(component, instance);
    // Component "Menu", instance 2, with members "a" and "b" gives "Menu#2.a.b".
    for (const std::string& member : members) result += "." + member;
    return result;
}

std::string OperationRef::ToString() const { return ComponentName(component, instance) + "." + operation; }

}  // namespace app
