#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string_view>

namespace testing_support {

// Writes a component's registered private state the way the script
// harness's `set` does, for state no public operation reaches.
inline void SetState(engine::Component& component, std::string_view field, const nlohmann::json& value) {
    struct NoReferences final : engine::ReadContext {
        explicit NoReferences(engine::World& w) : world_(w) {}
        engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
        engine::World& world() override { return world_; }
        engine::World& world_;
    } context(component.gameObject().world());
    const engine::FieldInfo* info = component.typeInfo() ? component.typeInfo()->FindField(field) : nullptr;
    ASSERT_NE(info, nullptr) << "no registered field " << field;
    info->read(&component, value, context);
}

}  // namespace testing_support
