#pragma once

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"

#include <optional>
#include <string>

namespace engine {

class World;
class TypeRegistry;
struct OperationInfo;
struct TypeInfo;

// One call a button makes when tapped: a registered operation
// ("Component.Operation") with an optional int argument, on the component
// of that type on `target`, or without a target on the first such component
// among the engine's loaded objects in creation order.
struct ButtonBinding {
    std::string call;
    std::optional<int> argument;
    ObjectRef<GameObject> target;
    // Resolved from `call` when the binding is made.
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;

    // Throws FieldError when the call names no registered operation that
    // fits the argument (one given to an operation without, or missing).
    static ButtonBinding Make(const TypeRegistry& registry, std::string call, std::optional<int> argument = {},
                              GameObject* target = nullptr);

    // The component that receives the call now, if any.
    Component* FindReceiver(const World& world) const;
    // Calls the operation; false, and a debug log line, when nobody receives it.
    bool Run(World& world) const;
};

// {"call": "Component.Operation", "arg": 3, "target": "/Path/To/Object"}; arg and target optional.
template <> struct FieldTraits<ButtonBinding> {
    static void Read(const nlohmann::json& j, ButtonBinding& v, ReadContext& ctx);
    static void Write(const ButtonBinding& v, nlohmann::json& out);
    static void Copy(const ButtonBinding& src, ButtonBinding& dst, const CloneMap& map);
    static GameObject* Target(const ButtonBinding& v) { return v.target.get(); }
};

}  // namespace engine
