/*
 * Checks that each TextAnchor value is read from and written to its name, and that it gives the
 * fractions by which a text block is placed. Reading goes through FieldTraits, which needs a
 * context tied to a live world, so each test builds a TestWorld first. A second test covers JSON
 * values that must be refused.
 */
#include "support/TestWorld.h"
#include "support/UiScene.h"
#include "support/Written.h"

#include "engine/ui/TextAnchor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

#include <string>

using engine::FieldTraits;
using engine::TextAnchor;
using testing_support::Written;

namespace {

// Horizontal runs from 0 at the left to 1 at the right, vertical from 0 at the bottom to 1 at the
// top, so UpperLeft is (0, 1).
struct AnchorCase {
    const char* name;
    TextAnchor anchor;
    float horizontal;
    float vertical;
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class TextAnchorTest : public ::testing::TestWithParam<AnchorCase> {
protected:
    testing_support::TestWorld world;
    // Takes the world from the member above, which must therefore be declared first.
    testing_support::LiveObjectsContext context{world.engine().world()};
};

TEST_P(TextAnchorTest, ReadsItsNameAndPlacesTheBlock) {
    const AnchorCase& c = GetParam();
    // Starts from a value other than the expected one; otherwise a Read that did nothing would
    // pass. UpperLeft is the usual start, so its own case begins at LowerRight.
    TextAnchor read = c.anchor == TextAnchor::UpperLeft ? TextAnchor::LowerRight : TextAnchor::UpperLeft;
    FieldTraits<TextAnchor>::Read(c.name, read, context);
    EXPECT_EQ(read, c.anchor);
    EXPECT_EQ(Written<TextAnchor>(c.anchor), c.name);
    EXPECT_FLOAT_EQ(engine::HorizontalFraction(c.anchor), c.horizontal);
    EXPECT_FLOAT_EQ(engine::VerticalFraction(c.anchor), c.vertical);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAnchorTest,
                         ::testing::Values(AnchorCase{"UpperLeft", TextAnchor::UpperLeft, 0, 1},
                                           AnchorCase{"UpperCenter", TextAnchor::UpperCenter, 0.5f, 1},
                                           AnchorCase{"UpperRight", TextAnchor::UpperRight, 1, 1},
                                           AnchorCase{"MiddleLeft", TextAnchor::MiddleLeft, 0, 0.5f},
                                           AnchorCase{"MiddleCenter", TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AnchorCase{"MiddleRight", TextAnchor::MiddleRight, 1, 0.5f},
                                           AnchorCase{"LowerLeft", TextAnchor::LowerLeft, 0, 0},
                                           AnchorCase{"LowerCenter", TextAnchor::LowerCenter, 0.5f, 0},
                                           AnchorCase{"LowerRight", TextAnchor::LowerRight, 1, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Names must match in case, and a number is refused as well instead of being converted to an enum
// value.
TEST(TextAnchorFieldTest, RejectsWhatIsNotAnAnchorName) {
    testing_support::TestWorld world;
    testing_support::LiveObjectsContext context{world.engine().world()};
    for (const nlohmann::json& bad : {nlohmann::json("middlecenter"), nlohmann::json(4), nlohmann::json("")}) {
        TextAnchor anchor = TextAnchor::UpperLeft;
        EXPECT_THROW(FieldTraits<TextAnchor>::Read(bad, anchor, context), engine::FieldError) << bad.dump();
    }
}

}  // namespace
