#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string_view>

namespace testing_support {

// Writes a component's registered private state the way the script
// harness's `set` does, for state no public operation reaches.
inline void SetState(engine::Component& component, std::string_view field, const nlohmann::json& value) {
    struct NoReferences final : engine::ReadContext {
        explicit NoReferences(engine::Engine& e) : engine_(e) {}
        engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
        engine::Engine& engine() override { return engine_; }
        engine::Engine& engine_;
    } context(component.gameObject().engine());
    const engine::FieldInfo* info = component.typeInfo() ? component.typeInfo()->FindField(field) : nullptr;
    ASSERT_NE(info, nullptr) << "no registered field " << field;
    info->read(&component, value, context);
}

}  // namespace testing_support
