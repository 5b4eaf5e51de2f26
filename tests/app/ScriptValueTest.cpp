/*
 * Pins down how a script's expectation is judged: an observed JSON value, an operator and an
 * expected ScriptValue go into Compare, which answers true or false. One test body serves four
 * tables of rows, for numbers, bools, texts and values of different kinds. A comparison that makes
 * no sense for its kinds is not an error but simply does not hold. The last two tests cover the
 * text side, how values print and how operator symbols are read and written.
 */
#include "app/ScriptValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>

namespace app {
namespace {

using nlohmann::json;

// A row reads from left to right as a sentence: observed, op, expected. The side matters for the
// order operators, so json(2), Less, Num(3) asks whether 2 < 3. Rows are filled by position, so a
// change in the order of the fields changes every table.
struct ComparisonCase {
    std::string name;
    json observed;
    CompareOp op;
    ScriptValue expected;
    // False stands both for a comparison that fails and for one that has no meaning, such as an
    // order between texts.
    bool holds;
    // GoogleTest finds this friend by argument lookup and prints the row's name in its reports
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ComparisonCase& row, std::ostream* out) { *out << row.name; }
};

class CompareTable : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(CompareTable, DecidesTheExpectation) {
    const ComparisonCase& row = GetParam();
    EXPECT_EQ(Compare(row.observed, row.op, row.expected), row.holds)
        << row.observed.dump() << " " << CompareOpSymbol(row.op) << " " << row.expected.ToString();
}

// These makers fix the kind of the expected value, so Num(1), Flag(true) and Words("1") stay three
// different things in the tables.
ScriptValue Num(double value) { return ScriptValue::FromNumber(value); }
ScriptValue Flag(bool value) { return ScriptValue::FromBool(value); }
ScriptValue Words(std::string value) { return ScriptValue::FromText(std::move(value)); }

// A float field as the runner reports it: the float widened to a double.
json FloatField(float value) { return json(static_cast<double>(value)); }

// The order operators are tried at and beside the border 3. 0.1f widened to a double is about
// 0.1000000015, so a plain double comparison would fail both == 0.1 and <= 0.1; the rows ask for
// both to hold, while 0.1001 is too far off. The allowance must not swallow 1e-7 against zero, nor
// one part in ten million between whole numbers. 9007199254740993 would round to ...992 as a
// double and look equal, and the largest uint64_t would turn into -1 if read as signed.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CompareTable,
    ::testing::Values(
        ComparisonCase{"EqualWhole", json(3), CompareOp::Equal, Num(3), true},
        ComparisonCase{"NotEqualWhenEqual", json(3), CompareOp::NotEqual, Num(3), false},
        ComparisonCase{"NotEqualWhenDifferent", json(2), CompareOp::NotEqual, Num(3), true},
        ComparisonCase{"LessBelow", json(2), CompareOp::Less, Num(3), true},
        ComparisonCase{"LessAtEqual", json(3), CompareOp::Less, Num(3), false},
        ComparisonCase{"LessEqualAtEqual", json(3), CompareOp::LessEqual, Num(3), true},
        ComparisonCase{"LessEqualAbove", json(4), CompareOp::LessEqual, Num(3), false},
        ComparisonCase{"GreaterAbove", json(4), CompareOp::Greater, Num(3), true},
        ComparisonCase{"GreaterAtEqual", json(3), CompareOp::Greater, Num(3), false},
        ComparisonCase{"GreaterEqualAtEqual", json(3), CompareOp::GreaterEqual, Num(3), true},
        ComparisonCase{"GreaterEqualBelow", json(2), CompareOp::GreaterEqual, Num(3), false},
        ComparisonCase{"NegativeFraction", json(-2.5), CompareOp::Less, Num(-2), true},
        ComparisonCase{"WholeAgainstFraction", json(2), CompareOp::Equal, Num(2.5), false},
        ComparisonCase{"FloatFieldEqualsDecimal", FloatField(0.1f), CompareOp::Equal, Num(0.1), true},
        ComparisonCase{"FloatFieldNotBelowItsDecimal", FloatField(0.1f), CompareOp::Less, Num(0.1), false},
        ComparisonCase{"FloatFieldAtMostItsDecimal", FloatField(0.1f), CompareOp::LessEqual, Num(0.1), true},
        ComparisonCase{"FloatBeyondTolerance", json(0.1001), CompareOp::Equal, Num(0.1), false},
        ComparisonCase{"TinyFloatAboveZero", FloatField(1e-7f), CompareOp::Greater, Num(0), true},
        ComparisonCase{"LargeWholeNumbersExact", json(10000001), CompareOp::Equal, Num(10000000), false},
        ComparisonCase{"WholeBeyondDoublePrecision", json(int64_t{9007199254740993}), CompareOp::Greater,
                       Num(9007199254740992.0), true},
        ComparisonCase{"LargestUnsigned", json(std::numeric_limits<uint64_t>::max()), CompareOp::Greater, Num(0),
                       true}),
    [](const auto& row) { return row.param.name; });

// Bools know equality and nothing more. As integers true >= false would be 1 >= 0, and false <=
// false would hold by equality, yet both rows expect false.
INSTANTIATE_TEST_SUITE_P(
    Bools, CompareTable,
    ::testing::Values(ComparisonCase{"TrueEqualsTrue", json(true), CompareOp::Equal, Flag(true), true},
                      ComparisonCase{"TrueNotEqualTrue", json(true), CompareOp::NotEqual, Flag(true), false},
                      ComparisonCase{"FalseNotEqualTrue", json(false), CompareOp::NotEqual, Flag(true), true},
                      ComparisonCase{"TrueEqualsFalse", json(true), CompareOp::Equal, Flag(false), false},
                      ComparisonCase{"NoOrderOnBools", json(true), CompareOp::GreaterEqual, Flag(false), false},
                      ComparisonCase{"NoOrderEvenWhenEqual", json(false), CompareOp::LessEqual, Flag(false), false}),
    [](const auto& row) { return row.param.name; });

// Texts must match character for character, with case and trailing spaces counted. They have no
// order either, so "a" < "b" does not hold.
INSTANTIATE_TEST_SUITE_P(
    Texts, CompareTable,
    ::testing::Values(ComparisonCase{"SameText", json("Coins: 5"), CompareOp::Equal, Words("Coins: 5"), true},
                      ComparisonCase{"CaseMatters", json("Play"), CompareOp::Equal, Words("play"), false},
                      ComparisonCase{"SpacesMatter", json("Play "), CompareOp::Equal, Words("Play"), false},
                      ComparisonCase{"DifferentTextNotEqual", json("Play"), CompareOp::NotEqual, Words("play"), true},
                      ComparisonCase{"EmptyTexts", json(""), CompareOp::Equal, Words(""), true},
                      ComparisonCase{"NoOrderOnTexts", json("a"), CompareOp::Less, Words("b"), false}),
    [](const auto& row) { return row.param.name; });

// Across kinds nothing is converted, and != fails just as == does: null != 3 is false here.
// NotEqual is therefore not the negation of Equal, and a script cannot pass a != check merely
// because the observed value is of the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    KindMismatch, CompareTable,
    ::testing::Values(ComparisonCase{"TextDigitsAgainstNumber", json("3"), CompareOp::Equal, Num(3), false},
                      ComparisonCase{"NumberAgainstText", json(3), CompareOp::Equal, Words("3"), false},
                      ComparisonCase{"BoolAgainstOne", json(true), CompareOp::Equal, Num(1), false},
                      ComparisonCase{"OneAgainstBool", json(1), CompareOp::Equal, Flag(true), false},
                      ComparisonCase{"NotEqualIsFalseToo", json(nullptr), CompareOp::NotEqual, Num(3), false},
                      ComparisonCase{"TextNotEqualBool", json("x"), CompareOp::NotEqual, Flag(true), false},
                      ComparisonCase{"ListAgainstNumber", json::array({0}), CompareOp::Equal, Num(0), false}),
    [](const auto& row) { return row.param.name; });

struct PrintCase {
    ScriptValue value;
    std::string printed;
};

// Whole numbers print without a decimal point and 0.1 without the digits of its binary error.
// Texts are quoted and their inner quotes escaped, which keeps the text "3" apart from the number
// 3 in what is printed.
TEST(ScriptValue, PrintsAsTheTraceDoes) {
    const PrintCase rows[] = {
        {Num(3), "3"},
        {Num(-2), "-2"},
        {Num(2.5), "2.5"},
        {Num(0.1), "0.1"},
        {Num(1e20), "1e+20"},
        {Flag(true), "true"},
        {Flag(false), "false"},
        {Words("Coins: 5"), "\"Coins: 5\""},
        {Words("say \"hi\""), "\"say \\\"hi\\\"\""},
    };
    for (const PrintCase& row : rows) EXPECT_EQ(row.value.ToString(), row.printed);
}

TEST(CompareOp, ReadsEverySymbolAndNothingElse) {
    const std::pair<const char*, CompareOp> symbols[] = {
        {"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual},
    };
    for (const auto& [symbol, op] : symbols) {
        // Each symbol is checked in both directions, so a pair swapped in just one of the two
        // functions shows up.
        EXPECT_EQ(ParseCompareOp(symbol), op) << symbol;
        EXPECT_EQ(CompareOpSymbol(op), symbol);
    }
    // Near misses: a part of a symbol, its characters reversed, one character too many, the empty
    // text and a word. The whole text has to match, and a miss is an empty optional, not an
    // exception.
    for (const char* symbol : {"=", "=>", "<>", "===", "", "lt"}) {
        EXPECT_EQ(ParseCompareOp(symbol), std::nullopt) << symbol;
    }
}

}  // namespace
}  // namespace app
