#pragma once

#include "support/TestWorld.h"

#include "engine/core/ReadContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace testing_support {

// Builds small UI trees in code for the UI and draw list tests.
class UiScene {
public:
    explicit UiScene(TestWorld& world) : world_(world) {}

    engine::GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& object = world_.Spawn(name);
        world_.Add<engine::Canvas>(object).sortingOrder = sortingOrder;
        return object;
    }

    // An element whose rect is (x, y, width, height) from its parent rect's
    // bottom-left corner, in the parent's pixels.
    engine::GameObject& AddElement(engine::GameObject& parent, const std::string& name, float x, float y, float width,
                                   float height) {
        engine::GameObject& object = world_.Spawn(name, &parent);
        auto& rect = world_.Add<engine::RectTransform>(object);
        rect.anchor = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {x, y};
        rect.size = {width, height};
        return object;
    }

    engine::Image& AddImage(engine::GameObject& parent, const std::string& name, float x, float y, float width,
                            float height) {
        return world_.Add<engine::Image>(AddElement(parent, name, x, y, width, height));
    }

private:
    TestWorld& world_;
};

// Resolves "/Root/Child" references against the engine's live objects, as a
// scene file's references would be.
class LiveObjectsContext final : public engine::ReadContext {
public:
    explicit LiveObjectsContext(engine::World& world) : world_(world) {}

    engine::GameObject* ResolveObject(std::string_view reference) override {
        if (engine::GameObject* found = world_.Find(reference)) return found;
        throw engine::FieldError{"no object at " + std::string(reference)};
    }
    engine::World& world() override { return world_; }

private:
    engine::World& world_;
};

}  // namespace testing_support
