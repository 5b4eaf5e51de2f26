/*
 * Holds the script's literals and decides whether a value observed in the game satisfies a
 * comparison with one. Compare first requires the observed JSON to be of the literal's kind;
 * numbers then go through Order, which yields a sign, and Holds, which tests that sign against the
 * operator. Bools and texts only reach CompareEquality. One symbol table serves both parsing an
 * operator and printing it.
 */
#include "app/ScriptValue.h"

#include "app/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace app {
namespace {

constexpr std::array<std::pair<std::string_view, CompareOp>, 6> kOpSymbols{{
    {"==", CompareOp::Equal},
    {"!=", CompareOp::NotEqual},
    {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual},
    {">", CompareOp::Greater},
    {">=", CompareOp::GreaterEqual},
}};

// Float fields widen to doubles that miss the script's decimal by a few
// units in the last place of a float.
constexpr double kFloatTolerance = 1e-6;

// -1, 0 or 1 as observed is below, equal to or above expected.
int Order(const nlohmann::json& observed, double expected) {
    // A float 0.1 widens to about 0.1000000015; it is 1.5e-9 from the script's 0.1, within the
    // tolerance of 1e-7, so the order is 0. Against an expected 0 only an exact zero matches, as
    // the tolerance shrinks with the value.
    if (observed.is_number_float()) {
        const double value = observed.get<double>();
        const double tolerance = kFloatTolerance * std::max(std::fabs(value), std::fabs(expected));
        if (std::fabs(value - expected) <= tolerance) return 0;
        return value < expected ? -1 : 1;
    }
    // long double holds every 64-bit integer and every double exactly.
    const long double value = observed.is_number_unsigned() ? static_cast<long double>(observed.get<uint64_t>())
                                                            : static_cast<long double>(observed.get<int64_t>());
    const long double target = expected;
    if (value == target) return 0;
    return value < target ? -1 : 1;
}

// Less and Greater exclude values that Order counts as equal within the tolerance, while LessEqual
// and GreaterEqual include them.
bool Holds(int order, CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return order == 0;
        case CompareOp::NotEqual: return order != 0;
        case CompareOp::Less: return order < 0;
        case CompareOp::LessEqual: return order <= 0;
        case CompareOp::Greater: return order > 0;
        case CompareOp::GreaterEqual: return order >= 0;
    }
    return false;
}

// An ordering operator gives false even for equal values, so true <= true does not hold.
bool CompareEquality(bool same, CompareOp op) {
    if (op == CompareOp::Equal) return same;
    if (op == CompareOp::NotEqual) return !same;
    return false;
}

}  // namespace

ScriptValue ScriptValue::FromNumber(double value) {
    ScriptValue result;
    result.kind = Kind::Number;
    result.number = value;
    return result;
}

ScriptValue ScriptValue::FromBool(bool value) {
    ScriptValue result;
    result.kind = Kind::Bool;
    result.boolean = value;
    return result;
}

ScriptValue ScriptValue::FromText(std::string value) {
    ScriptValue result;
    result.kind = Kind::Text;
    result.text = std::move(value);
    return result;
}

nlohmann::json ScriptValue::ToJson() const {
    switch (kind) {
        case Kind::Bool: return boolean;
        case Kind::Text: return text;
        case Kind::Number: break;
    }
    constexpr double kWholeLimit = 9007199254740992.0;  // 2^53: every whole double below is exact
    // 3.0 becomes the integer 3, while 2.5 and 1e16 stay doubles. The limit also keeps infinity
    // away from the integer cast, and NaN fails the first test.
    if (std::trunc(number) == number && std::fabs(number) < kWholeLimit) return static_cast<int64_t>(number);
    return number;
}

std::string ScriptValue::ToString() const { return JsonText(ToJson()); }

// Matches the whole symbol, so "<" standing before "<=" in the table does no harm.
std::optional<CompareOp> ParseCompareOp(std::string_view symbol) {
    for (const auto& [text, op] : kOpSymbols) {
        if (text == symbol) return op;
    }
    return std::nullopt;
}

std::string_view CompareOpSymbol(CompareOp op) {
    for (const auto& [text, candidate] : kOpSymbols) {
        if (candidate == op) return text;
    }
    return "?";
}

bool IsOrdering(CompareOp op) { return op != CompareOp::Equal && op != CompareOp::NotEqual; }

// A wrong kind fails every operator, NotEqual included: an observed "3" != 3 is false. Testing the
// kind first also keeps the typed reads below from throwing.
bool Compare(const nlohmann::json& observed, CompareOp op, const ScriptValue& expected) {
    switch (expected.kind) {
        case ScriptValue::Kind::Number: return observed.is_number() && Holds(Order(observed, expected.number), op);
        case ScriptValue::Kind::Bool:
            return observed.is_boolean() && CompareEquality(observed.get<bool>() == expected.boolean, op);
        case ScriptValue::Kind::Text:
            return observed.is_string() && CompareEquality(observed.get_ref<const std::string&>() == expected.text, op);
    }
    return false;
}

}  // namespace app
