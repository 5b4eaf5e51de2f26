/*
 * Checks colour gradients in two ways: what Evaluate returns along the range, and how gradients
 * are read from and written to JSON. Colour keys and alpha keys form separate lists and blend
 * independently, so many rows expect colour and alpha to come from different keys. Reading goes
 * through the field traits with a context made from a test world, and malformed input must raise a
 * FieldError that names the faulty part.
 */
#include "support/TestWorld.h"
#include "support/UiScene.h"
#include "support/Written.h"

#include "engine/ui/Gradient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

#include <string>

using engine::Color;
using engine::Gradient;
using nlohmann::json;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Compares each channel with a small tolerance, since blending in floats seldom gives exact
// decimals.
void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

struct EvaluateCase {
    const char* name;
    Gradient gradient;
    float t;
    Color expected;
};

void PrintTo(const EvaluateCase& c, std::ostream* os) { *os << c.name; }

class GradientEvaluateTest : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(GradientEvaluateTest, BlendsTheKeysAroundT) {
    const EvaluateCase& c = GetParam();
    ExpectColorNear(c.gradient.Evaluate(c.t), c.expected);
}

// Colour and alpha change together here: halfway, red and blue are each 0.5 and alpha is 0.5.
const Gradient kRedToBlueFading({{kRed, 0.0f}, {kBlue, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
// Without alpha keys the gradient is opaque throughout. At 0.25 the point lies halfway between red
// at 0 and green at 0.5, giving 0.5 of each.
const Gradient kThreeColours({{kRed, 0.0f}, {kGreen, 0.5f}, {kBlue, 1.0f}}, {});
// Outside the keys the nearest one holds, so 0.1 is pure red and 0.9 pure blue. At 0.375 the blend
// is (0.375 - 0.25) / (0.75 - 0.25) = 0.25, which gives 0.75 red and 0.25 blue. The single alpha
// key applies everywhere.
const Gradient kInnerKeys({{kRed, 0.25f}, {kBlue, 0.75f}}, {{0.2f, 0.5f}});
// Both lists run backwards, so the gradient has to put them in time order. At 0.25 the result is
// then 0.75 red, 0.25 blue and alpha 0.75.
const Gradient kGivenOutOfOrder({{kBlue, 1.0f}, {kRed, 0.0f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientEvaluateTest,
    ::testing::Values(EvaluateCase{"Start", kRedToBlueFading, 0.0f, {1, 0, 0, 1}},
                      EvaluateCase{"Middle", kRedToBlueFading, 0.5f, {0.5f, 0, 0.5f, 0.5f}},
                      EvaluateCase{"End", kRedToBlueFading, 1.0f, {0, 0, 1, 0}},
                      EvaluateCase{"BelowZeroClamps", kRedToBlueFading, -2.0f, {1, 0, 0, 1}},
                      EvaluateCase{"AboveOneClamps", kRedToBlueFading, 3.0f, {0, 0, 1, 0}},
                      EvaluateCase{"FirstSegment", kThreeColours, 0.25f, {0.5f, 0.5f, 0, 1}},
                      EvaluateCase{"SecondSegment", kThreeColours, 0.75f, {0, 0.5f, 0.5f, 1}},
                      EvaluateCase{"OnAMiddleKey", kThreeColours, 0.5f, kGreen},
                      EvaluateCase{"HeldBeforeTheFirstKey", kInnerKeys, 0.1f, {1, 0, 0, 0.2f}},
                      EvaluateCase{"HeldAfterTheLastKey", kInnerKeys, 0.9f, {0, 0, 1, 0.2f}},
                      EvaluateCase{"BetweenInnerKeys", kInnerKeys, 0.375f, {0.75f, 0, 0.25f, 0.2f}},
                      EvaluateCase{"KeysGivenOutOfOrder", kGivenOutOfOrder, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
                      EvaluateCase{"NoKeysIsOpaqueWhite", Gradient{}, 0.3f, {1, 1, 1, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

class GradientFieldTest : public ::testing::Test {
protected:
    // Starts from a default gradient and fills it from the JSON; a FieldError passes through to
    // the caller.
    Gradient Read(const json& j) {
        Gradient gradient;
        engine::FieldTraits<Gradient>::Read(j, gradient, context);
        return gradient;
    }

    testing_support::TestWorld world;
    // Refers to the world above, which therefore has to be declared first.
    testing_support::LiveObjectsContext context{world.engine().world()};
};

TEST_F(GradientFieldTest, ReadsKeysFromAFile) {
    // The two colours use both accepted forms, a list of channels and a hex string. The lone alpha
    // key gives 0.5 at every time.
    const Gradient gradient = Read(json::parse(R"({
        "colorKeys": [{"color": [1, 0, 0, 0.3], "time": 0}, {"color": "#0000ff", "time": 1}],
        "alphaKeys": [{"alpha": 0.5, "time": 0.5}]
    })"));
    ExpectColorNear(gradient.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});
    // A colour key's own alpha plays no part.
    EXPECT_FLOAT_EQ(gradient.colorKeys().front().color.a, 1.0f);
}

TEST_F(GradientFieldTest, WhatIsWrittenReadsBackTheSame) {
    // Both colours have alpha 1, so the loss of a colour key's own alpha on reading cannot upset
    // the comparison.
    const Gradient written({{kRed, 0.0f}, {kGreen, 0.4f}}, {{1.0f, 0.0f}, {0.25f, 1.0f}});
    EXPECT_EQ(Read(testing_support::Written<Gradient>(written)), written);
}

struct BadGradientCase {
    const char* name;
    const char* text;
    const char* messagePart;
};

void PrintTo(const BadGradientCase& c, std::ostream* os) { *os << c.name; }

// Adds parameters to the existing fixture, so that each row can use its Read and context.
class GradientBadFieldTest : public GradientFieldTest, public ::testing::WithParamInterface<BadGradientCase> {};

TEST_P(GradientBadFieldTest, FailsWithAMessageNamingTheProblem) {
    const BadGradientCase& c = GetParam();
    try {
        Read(json::parse(c.text));
        FAIL() << "read " << c.text;
    } catch (const engine::FieldError& e) {
        EXPECT_NE(e.message.find(c.messagePart), std::string::npos) << e.message;
    }
}

// Errors inside a list carry its name and an index counted from zero: BadColour has a sound first
// key, so the message must point at colorKeys[1]. A key time of 1.5 is refused, unlike the time
// passed to Evaluate, which is clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientBadFieldTest,
    ::testing::Values(
        BadGradientCase{"NotAnObject", R"([1, 0, 0])", "expected an object"},
        BadGradientCase{"UnknownKey", R"({"keys": []})", "unknown key \"keys\""},
        BadGradientCase{"KeysNotAList", R"({"colorKeys": 3})", "colorKeys: expected a list"},
        BadGradientCase{"MissingTime", R"({"alphaKeys": [{"alpha": 1}]})", "alphaKeys[0]: missing \"time\""},
        BadGradientCase{"TimePastOne", R"({"colorKeys": [{"color": [1, 1, 1], "time": 1.5}]})",
                        "time must lie in 0..1"},
        BadGradientCase{"BadColour", R"({"colorKeys": [{"color": [1, 1, 1], "time": 0}, {"color": 7, "time": 1}]})",
                        "colorKeys[1]: "},
        BadGradientCase{"UnknownKeyInAKey", R"({"alphaKeys": [{"alpha": 1, "time": 0, "at": 2}]})",
                        "unknown key \"at\""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
