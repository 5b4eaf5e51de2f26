#pragma once

#include "app/ParseResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptToken {
    std::string text;     // a quoted text without its quotes, escapes resolved
    bool quoted = false;  // written as "..."
};

struct ScriptTokens {
    std::vector<ScriptToken> tokens;  // empty for a blank or comment line
    std::string text;                 // the command as written, without its comment
};

// Splits a script line into words and "quoted texts". A '#' that starts a
// word outside quotes begins a comment; inside a word it belongs to it, so
// "MenuController#1.score" stays one word. Quotes know \" and \\.
class ScriptTokenizer {
public:
    static ParseResult<ScriptTokens> Tokenize(std::string_view line);
};

}  // namespace app
