#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace app {

// A literal of a script line: a number, true or false, or a "quoted text".
struct ScriptValue {
    enum class Kind { Number, Bool, Text };

    Kind kind = Kind::Number;
    double number = 0.0;
    bool boolean = false;
    std::string text;

    static ScriptValue FromNumber(double value);
    static ScriptValue FromBool(bool value);
    static ScriptValue FromText(std::string value);

    // The value as the trace prints it: whole numbers without a fraction.
    nlohmann::json ToJson() const;
    std::string ToString() const;

    bool operator==(const ScriptValue&) const = default;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<CompareOp> ParseCompareOp(std::string_view symbol);
std::string_view CompareOpSymbol(CompareOp op);
// Only numbers have an order; true, false and texts compare with == and !=.
bool IsOrdering(CompareOp op);

// Whether an observed value stands in relation `op` to the script's value.
// Numbers compare numerically (a value held as a float equals the decimal
// written in the script to within a relative 1e-6; whole numbers exactly),
// texts exactly. A value of another kind, or an order on true, false or a
// text, is simply false.
bool Compare(const nlohmann::json& observed, CompareOp op, const ScriptValue& expected);

}  // namespace app
