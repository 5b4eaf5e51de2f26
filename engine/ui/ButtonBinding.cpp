/*
 * Resolves a button's call to a type and an operation once, then looks for the receiving component
 * afresh on each run. Read checks the shape of the JSON and hands its parts to Make, which
 * validates the call and looks up both pointers. Run asks FindReceiver for a component and invokes
 * the operation on it.
 */
#include "engine/ui/ButtonBinding.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

namespace {

using nlohmann::json;

Component* FirstOfType(const std::vector<std::unique_ptr<Component>>& components, const TypeInfo* type) {
    for (const auto& c : components) {
        if (c->typeInfo() == type) return c.get();
    }
    return nullptr;
}

Component* FirstLiveOfType(const std::vector<Component*>& components, const TypeInfo* type) {
    for (Component* c : components) {
        if (c->typeInfo() == type && !c->isDestroyed()) return c;
    }
    return nullptr;
}

}  // namespace

ButtonBinding ButtonBinding::Make(const TypeRegistry& registry, std::string call, std::optional<int> argument,
                                  GameObject* target) {
    const auto dot = call.find('.');
    // Refuses "Open", ".Open" and "Door.". The first dot splits the call, so "Door.Open.Now" asks
    // type "Door" for an operation "Open.Now".
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
        throw FieldError{"expected \"Component.Operation\", got \"" + call + "\""};
    }
    // Both views point into call, so they must not be used once it is moved into the binding.
    const std::string_view typeName = std::string_view(call).substr(0, dot);
    const std::string_view operationName = std::string_view(call).substr(dot + 1);
    const TypeInfo* type = registry.Find(typeName);
    if (!type) throw FieldError{"unknown component type \"" + std::string(typeName) + "\""};
    const OperationInfo* operation = type->FindOperation(operationName, argument.has_value());
    if (!operation) throw FieldError{type->name + " has no operation \"" + std::string(operationName) + "\""};
    if (argument && !operation->takesInt) throw FieldError{call + " takes no argument"};
    if (!argument && operation->takesInt) throw FieldError{call + " needs an int argument (\"arg\")"};

    ButtonBinding binding;
    binding.call = std::move(call);
    binding.argument = argument;
    binding.target = target;
    binding.type = type;
    binding.operation = operation;
    return binding;
}

Component* ButtonBinding::FindReceiver(const World& world) const {
    if (!type) return nullptr;
    // A target without a component of this type gives null; the search does not widen to the rest
    // of the world.
    if (target) return target->isDestroyed() ? nullptr : FirstOfType(target->components(), type);
    return FirstLiveOfType(world.components(), type);
}

bool ButtonBinding::Run(World& world) const {
    Component* receiver = FindReceiver(world);
    if (!receiver || !operation) {
        world.Log("Button call " + call + ": no " + (type ? type->name : std::string("component")) +
                  (target ? " on " + target->path() : std::string(" loaded")));
        return false;
    }
    // Make guarantees an argument for an operation that takes an int, so for its bindings the 0
    // reaches only operations that take none.
    operation->call(*receiver, argument.value_or(0));
    return true;
}

void FieldTraits<ButtonBinding>::Read(const json& j, ButtonBinding& v, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string()) {
        throw FieldError{"expected {\"call\": \"Component.Operation\", \"arg\": 3, \"target\": \"/Path\"}, got " +
                         j.dump()};
    }
    // A misspelt optional key such as "args" would otherwise be ignored and its value lost.
    for (const auto& [key, value] : j.items()) {
        if (key != "call" && key != "arg" && key != "target") throw FieldError{"unknown key \"" + key + "\""};
    }
    std::optional<int> argument;
    // emplace() makes the optional hold a value before Read fills it, so a given 0 stays distinct
    // from no argument.
    if (j.contains("arg")) FieldTraits<int>::Read(j["arg"], argument.emplace(), ctx);
    ObjectRef<GameObject> target;
    if (j.contains("target")) FieldTraits<ObjectRef<GameObject>>::Read(j["target"], target, ctx);
    v = ButtonBinding::Make(ctx.world().registry(), j["call"].get<std::string>(), argument, target.get());
}

// The type and operation pointers are not written, since Read resolves them again from the call.
void FieldTraits<ButtonBinding>::Write(const ButtonBinding& v, json& out) {
    out = {{"call", v.call}};
    if (v.argument) out["arg"] = *v.argument;
    if (v.target) out["target"] = v.target->path();
}

void FieldTraits<ButtonBinding>::Copy(const ButtonBinding& src, ButtonBinding& dst, const CloneMap& map) {
    // The whole copy comes first, as it would overwrite a target mapped earlier. The type and
    // operation pointers stay shared with the source.
    dst = src;
    dst.target = map.Map(src.target.get());
}

}  // namespace engine
