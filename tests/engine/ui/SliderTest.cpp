/*
 * Checks how a slider holds its value within a range and passes it on to a fill image. The range
 * table and the two held-value tests use a bare slider with no world. The fill tests build a
 * canvas in a test world, because there the slider drives another component and, in the last test,
 * gets its fields as loaded data and settles them on waking.
 */
#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

using testing_support::LiveObjectsContext;
using testing_support::TestWorld;
using testing_support::UiScene;

namespace {

// The first four numbers and flags are what the slider is given; value and normalized are what it
// must then report.
struct RangeCase {
    const char* name;
    float minValue;
    float maxValue;
    bool wholeNumbers;
    float set;
    float value;
    float normalized;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class SliderRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SliderRangeTest, ValueIsClampedAndNormalised) {
    const RangeCase& c = GetParam();
    engine::Slider slider;
    slider.SetMinValue(c.minValue);
    slider.SetMaxValue(c.maxValue);
    slider.SetWholeNumbers(c.wholeNumbers);
    // The value comes last, so it is judged against the finished range and rounding mode and not
    // against the defaults.
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.value);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.normalized);
}

// The normalised value is the distance from the minimum over the width: -4 in -10 to -2 gives 6 /
// 8 = 0.75. The last two rows have no usable width and must give 0 rather than a division by zero;
// with the maximum below the minimum, the value lands on the minimum, here 10.
INSTANTIATE_TEST_SUITE_P(Cases, SliderRangeTest,
                         ::testing::Values(RangeCase{"InsideTheRange", 0, 10, false, 2.5f, 2.5f, 0.25f},
                                           RangeCase{"BelowTheMinimum", 0, 10, false, -3, 0, 0},
                                           RangeCase{"AboveTheMaximum", 0, 10, false, 12, 10, 1},
                                           RangeCase{"OffsetRange", 5, 15, false, 10, 10, 0.5f},
                                           RangeCase{"NegativeRange", -10, -2, false, -4, -4, 0.75f},
                                           RangeCase{"WholeNumbersRoundUp", 0, 10, true, 3.6f, 4, 0.4f},
                                           RangeCase{"WholeNumbersRoundDown", 0, 10, true, 3.4f, 3, 0.3f},
                                           RangeCase{"WholeNumbersClampFirst", 0, 10, true, 10.6f, 10, 1},
                                           RangeCase{"EmptyRange", 5, 5, false, 5, 5, 0},
                                           RangeCase{"MaximumBelowMinimum", 10, 0, false, 5, 10, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Narrowing to 5 overwrites the held 8. If clamping happened only on reading, widening the range
// again would bring the 8 back.
TEST(SliderTest, NarrowingTheRangeClampsTheHeldValueForGood) {
    engine::Slider slider;
    slider.SetMaxValue(10);
    slider.SetValue(8);
    slider.SetMaxValue(5);
    EXPECT_FLOAT_EQ(slider.value(), 5);
    slider.SetMaxValue(10);
    EXPECT_FLOAT_EQ(slider.value(), 5);
}

TEST(SliderTest, TurningOnWholeNumbersRoundsTheHeldValue) {
    engine::Slider slider;
    slider.SetMaxValue(10);
    slider.SetValue(2.4f);
    slider.SetWholeNumbers(true);
    // Switching rounding off again shows that 2 was stored: a value rounded only on reading would
    // return to 2.4 here.
    slider.SetWholeNumbers(false);
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

class SliderFillTest : public ::testing::Test {
protected:
    TestWorld world;
    UiScene ui{world};
    // These initialisers run in order of declaration and each builds on earlier members, so the
    // order must stay.
    engine::GameObject& canvas = ui.AddCanvas("Canvas");
    engine::Image& fill = ui.AddImage(canvas, "Fill", 0, 0, 200, 20);
    engine::GameObject& bar = ui.AddElement(canvas, "Bar", 0, 0, 200, 20);
    engine::Slider& slider = world.Add<engine::Slider>(bar);
};

TEST_F(SliderFillTest, TheFillFollowsTheValueAndTheRange) {
    slider.fill = &fill;
    slider.SetMaxValue(4);
    slider.SetValue(3);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.75f);
    // The value stays 3, so the fill must move on a range change alone: 3 / 4 = 0.75 becomes 3 / 6
    // = 0.5.
    slider.SetMaxValue(6);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);
    slider.SetValue(-1);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.0f);
}

TEST_F(SliderFillTest, ValuesSetByAFileAreBroughtInLineWhenTheSliderWakes) {
    const engine::TypeInfo& type = *world.registry().Find("Slider");
    LiveObjectsContext context(world.engine().world());
    // A field's read takes JSON into the object and write gives JSON back. The 9 goes in above the
    // maximum of 4 and is left for waking to correct.
    type.FindField("maxValue")->read(&slider, 4, context);
    type.FindField("value")->read(&slider, 9, context);
    type.FindField("fill")->read(&slider, "/Canvas/Fill", context);
    // Cleared so that the full fill expected below can come only from the wake.
    fill.fillAmount = 0.0f;

    // Waking the canvas reaches the slider on its child "Bar", which clamps 9 to 4 and so fills
    // the image completely.
    world.Wake(canvas);

    EXPECT_EQ(type.FindField("value")->write(&slider), 4.0);
    EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f);
}

}  // namespace
