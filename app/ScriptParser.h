#pragma once

#include "app/ParseResult.h"
#include "app/ScriptCommand.h"
#include "app/ScriptTokenizer.h"

#include <optional>
#include <string_view>

namespace app {

// Turns the words of one non-blank script line into a typed command, or
// into a message saying what the line should have looked like:
// "expected 'touch ID down|move|up|cancel X Y', got 'touch 0 press 10 20'".
// The message leaves out the file and line; the caller puts them in front.
class ScriptParser {
public:
    static ParseResult<ScriptAction> Parse(const ScriptTokens& line);
    // "Component.field[.sub]" or "Component#K.field[.sub]"; nullopt when the
    // text is not such a path.
    static std::optional<FieldPath> ParseField(std::string_view text);
};

}  // namespace app
