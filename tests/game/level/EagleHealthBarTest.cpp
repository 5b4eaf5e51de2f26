/*
 * Checks that the health bar moves its slider and tints its fill as one. The fixture gives the
 * slider and the gradient the same Image, so a test reads both the filled fraction and the colour
 * from one object. SetMaxHealth has to come before UpdateSliderValue, because the maximum it sets
 * is what later health values are clamped to and measured against.
 */
#include "support/TestWorld.h"

#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/level/EagleHealthBar.h"
#include "game/level/LevelTypes.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

constexpr Color kEmpty{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kFull{0.0f, 0.0f, 1.0f, 1.0f};

void ExpectColor(const Color& seen, const Color& wanted) {
    EXPECT_NEAR(seen.r, wanted.r, 1e-5);
    EXPECT_NEAR(seen.g, wanted.g, 1e-5);
    EXPECT_NEAR(seen.b, wanted.b, 1e-5);
    EXPECT_NEAR(seen.a, wanted.a, 1e-5);
}

// A bar from red (no health) to blue (full), its fill a separate image.
class EagleHealthBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = world.Spawn("Bar");
        engine::GameObject& fillObject = world.Spawn("Fill", &object);
        fill = &world.Add<engine::Image>(fillObject);
        slider = &world.Add<engine::Slider>(object);
        slider->fill = fill;
        bar = &world.Add<game::EagleHealthBar>(object);
        bar->slider = slider;
        bar->gradientImage = fill;
        bar->gradientColor = engine::Gradient({{kEmpty, 0.0f}, {kFull, 1.0f}}, {});
        // Waking comes last, so the bar finds its slider, image and gradient already set.
        world.Wake(object);
    }

    testing_support::TestWorld world{game::RegisterLevelTypes};
    engine::Image* fill = nullptr;
    engine::Slider* slider = nullptr;
    game::EagleHealthBar* bar = nullptr;
};

TEST_F(EagleHealthBarTest, SetMaxHealthFillsTheBar) {
    bar->SetMaxHealth(40);
    EXPECT_FLOAT_EQ(slider->maxValue(), 40.0f);
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
}

TEST_F(EagleHealthBarTest, SetMaxHealthShowsTheFullColourWhateverTheHealth) {
    for (int health : {40, 0, -5}) {
        SCOPED_TRACE(health);
        // Grey is neither end of the gradient, so a call that left the colour alone would fail the
        // check below.
        fill->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
        bar->SetMaxHealth(health);
        ExpectColor(fill->color, kFull);
    }
}

TEST_F(EagleHealthBarTest, UpdateSliderValueTintsByTheFractionTheSliderShows) {
    bar->SetMaxHealth(40);
    // With a maximum of 40, a health of 30 sits at 30 / 40 = 0.75 of the gradient, while 55 is
    // held at 40 and takes the full colour.
    const struct {
        int health;
        float value;
        Color color;
    } cases[] = {
        {20, 20.0f, Color::Lerp(kEmpty, kFull, 0.5f)},
        {30, 30.0f, Color::Lerp(kEmpty, kFull, 0.75f)},
        {-7, 0.0f, kEmpty},  // clamped to the minimum: empty bar, colour at 0
        {55, 40.0f, kFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        bar->UpdateSliderValue(c.health);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        ExpectColor(fill->color, c.color);
    }
    // None of the updates, not even the one of 55, may move the maximum.
    EXPECT_FLOAT_EQ(slider->maxValue(), 40.0f);
}

}  // namespace
