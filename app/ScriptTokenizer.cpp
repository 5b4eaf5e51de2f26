/*
 * Splits one script line in a single pass from left to right. Tokenize builds a LineScanner for
 * the line, and Scan moves one cursor, position_, over it: SkipSpace finds the start of a token,
 * then ReadWord or ReadQuoted appends the token and leaves the cursor just past it. A failing
 * ReadQuoted ends the scan, and the tokens read so far are dropped in favour of the error text.
 */
#include "app/ScriptTokenizer.h"

#include <optional>

namespace app {
namespace {

// '\r' counts as a space, so a line that still carries one from a CRLF file reads the same as one
// without it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

class LineScanner {
public:
    explicit LineScanner(std::string_view line) : line_(line) {}

    ParseResult<ScriptTokens> Scan() {
        ScriptTokens result;
        // Where the last token ended, so that the text can be cut before a comment: for `press "A"
        // # go` it ends as 9 and the text is `press "A"`. It stays 0, and the text empty, for a
        // blank or comment line.
        std::size_t commandEnd = 0;
        while (SkipSpace()) {
            // Reached at the start of a token and nowhere else, because ReadWord has already
            // consumed a '#' that stands inside a word.
            if (line_[position_] == '#') break;
            if (line_[position_] == '"') {
                if (std::optional<std::string> error = ReadQuoted(result.tokens)) return Failure(*error);
            } else {
                ReadWord(result.tokens);
            }
            commandEnd = position_;
        }
        result.text = std::string(Trimmed(line_.substr(0, commandEnd)));
        return ParseResult<ScriptTokens>::Success(std::move(result));
    }

private:
    // Moves past spaces; false at the end of the line.
    bool SkipSpace() {
        while (position_ < line_.size() && IsSpace(line_[position_])) ++position_;
        return position_ < line_.size();
    }

    bool AtWordEnd() const { return position_ == line_.size() || IsSpace(line_[position_]); }

    void ReadWord(std::vector<ScriptToken>& tokens) {
        const std::size_t start = position_;
        while (!AtWordEnd()) ++position_;
        tokens.push_back({std::string(line_.substr(start, position_ - start)), false});
    }

    std::optional<std::string> ReadQuoted(std::vector<ScriptToken>& tokens) {
        std::string text;
        ++position_;  // the opening quote
        while (position_ < line_.size() && line_[position_] != '"') {
            if (line_[position_] == '\\') {
                if (position_ + 1 == line_.size()) break;
                const char escaped = line_[position_ + 1];
                if (escaped != '"' && escaped != '\\') {
                    return "unknown escape '\\" + std::string(1, escaped) + "' (a quoted text knows \\\" and \\\\)";
                }
                // Steps over the backslash so that the append below takes the escaped character
                // itself: `"a\"b"` gives a"b, and the escaped quote does not end the loop.
                position_ += 1;
            }
            text += line_[position_++];
        }
        if (position_ == line_.size()) return std::string("unterminated quoted text");
        ++position_;  // the closing quote
        // Refuses `"a"b` instead of splitting it into two tokens; the end of the line serves as
        // well as a space.
        if (!AtWordEnd()) return std::string("a space must follow the closing quote");
        tokens.push_back({std::move(text), true});
        return std::nullopt;
    }

    ParseResult<ScriptTokens> Failure(const std::string& problem) const {
        return ParseResult<ScriptTokens>::Failure(problem + " in '" + std::string(Trimmed(line_)) + "'");
    }

    std::string_view line_;
    std::size_t position_ = 0;
};

}  // namespace

ParseResult<ScriptTokens> ScriptTokenizer::Tokenize(std::string_view line) { return LineScanner(line).Scan(); }

}  // namespace app
