#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/services/RunServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A landscape phone of 844x390 CSS pixels shows the reference frame 390 px tall.
constexpr float kCssPerReferencePixel = 390.0f / 1080.0f;
constexpr float kThumbCss = 44.0f;
constexpr float kGapCss = 8.0f;
constexpr float kSmallestTextCss = 14.0f;

float Css(float referencePixels) { return referencePixels * kCssPerReferencePixel; }

// Whether every object from `object` up to, not including, `ancestor` is
// switched on as the scene wrote it: two controls whose chains both are show
// together whenever their common ancestor shows.
bool OnBelow(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (; object && object != ancestor; object = object->parentObject()) {
        if (!object->activeSelf()) return false;
    }
    return true;
}

const engine::GameObject* CommonAncestor(const engine::GameObject* a, const engine::GameObject* b) {
    for (const engine::GameObject* up = a; up; up = up->parentObject()) {
        for (const engine::GameObject* other = b; other; other = other->parentObject()) {
            if (up == other) return up;
        }
    }
    return nullptr;
}

// The space between two rectangles (negative when they overlap).
float Gap(const engine::Rect& a, const engine::Rect& b) {
    const float across = std::max(a.x - b.max().x, b.x - a.max().x);
    const float down = std::max(a.y - b.max().y, b.y - a.max().y);
    return std::max(across, down);
}

struct Control {
    const engine::GameObject* object;
    engine::Rect rect;
};

// Each of the game's scenes as loaded: its controls sized for a thumb, apart
// from their neighbours, and its labels big enough to read on the phone.
class ThumbSizedControlsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        world.engine().audio().clips().LoadRecipes(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sounds.json");
        world.services().prefs().SetInt("TotalBulletsPerRound", 50);
        world.engine().LoadSceneNow(GetParam());
        for (const auto& object : world.engine().world().objects()) {
            if (!IsScreenObject(*object)) continue;
            const auto* rect = object->GetComponent<engine::RectTransform>();
            if (object->GetComponent<engine::Button>() && rect) controls.push_back({object.get(), rect->ScreenRect()});
        }
    }

    // Templates waiting to be cloned and objects already gone are not on any screen.
    static bool IsScreenObject(const engine::GameObject& object) {
        return !object.isDestroyed() && !object.isTemplate();
    }

    testing_support::TestWorld world{game::RegisterGameTypes, SKYQUILL_ASSETS_DIR};
    std::vector<Control> controls;
};

TEST_P(ThumbSizedControlsTest, EveryControlIsAThumbWide) {
    ASSERT_FALSE(controls.empty());
    for (const Control& control : controls) {
        EXPECT_GE(Css(control.rect.width), kThumbCss) << control.object->path();
        EXPECT_GE(Css(control.rect.height), kThumbCss) << control.object->path();
    }
}

TEST_P(ThumbSizedControlsTest, ControlsShownTogetherKeepAFingersGap) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const engine::GameObject* ancestor = CommonAncestor(controls[i].object, controls[j].object);
            if (!OnBelow(controls[i].object, ancestor) || !OnBelow(controls[j].object, ancestor)) continue;
            EXPECT_GE(Css(Gap(controls[i].rect, controls[j].rect)), kGapCss)
                << controls[i].object->path() << " and " << controls[j].object->path();
        }
    }
}

TEST_P(ThumbSizedControlsTest, NoLabelIsTooSmallToRead) {
    for (const auto& object : world.engine().world().objects()) {
        const auto* label = object->GetComponent<engine::Text>();
        const auto* rect = object->GetComponent<engine::RectTransform>();
        if (!label || !rect || !IsScreenObject(*object)) continue;
        EXPECT_GE(Css(static_cast<float>(label->fontSize) * rect->Layout().scale.y), kSmallestTextCss)
            << object->path() << " \"" << label->text << "\"";
    }
}

// The menu, then the three levels.
INSTANTIATE_TEST_SUITE_P(Scenes, ThumbSizedControlsTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& row) { return "Scene" + std::to_string(row.param); });

}  // namespace
