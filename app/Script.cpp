/*
 * Reads a script file and turns it, line by line, into commands that remember their line number
 * and text. Each line goes through the tokenizer and then the parser, and the first error from
 * either ends the work with a located message, so a Script never holds part of a file.
 */
#include "app/Script.h"

#include "app/ScriptParser.h"
#include "app/ScriptTokenizer.h"

#include "engine/data/FileText.h"

#include <algorithm>
#include <system_error>

namespace app {
namespace {

std::string Location(const std::string& fileName, int line) { return fileName + ":" + std::to_string(line); }

std::string Located(const std::string& fileName, int line, const std::string& message) {
    return Location(fileName, line) + ": " + message;
}

// Why a script file cannot be read, or an empty text when it can be opened.
// The reason in the player's words where the file's kind says it all.
std::string UnreadableReason(const std::filesystem::path& file, const engine::FileText& read) {
    // The missing file is told apart first, and a folder next; only then is the reader's own
    // description of the problem used.
    if (read.status == engine::FileText::Status::Missing) return "no such file";
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) return "it is a folder";
    return "it " + read.problem;
}

}  // namespace

Script::Script(std::string fileName, std::vector<ScriptCommand> commands)
    : fileName_(std::move(fileName)), commands_(std::move(commands)) {}

ParseResult<Script> Script::Load(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    // A FIFO or a device is refused before it can block or never end.
    const engine::FileText read = engine::FileText::Read(file, engine::kMaxDataFileBytes);
    if (read.status != engine::FileText::Status::Read) {
        return ParseResult<Script>::Failure(fileName + ": cannot read the script: " + UnreadableReason(file, read));
    }
    return Parse(read.text, fileName);
}

ParseResult<Script> Script::Parse(std::string_view text, std::string fileName) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t start = 0;
    // `<=` gives the text after the last newline a turn too, even when it is empty: "a\n" is read
    // as "a" and "". A last line without a newline ends at the text's size, and `start` then moves
    // one past it, which stops the loop.
    while (start <= text.size()) {
        ++lineNumber;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;

        ParseResult<ScriptTokens> tokens = ScriptTokenizer::Tokenize(line);
        if (!tokens) return ParseResult<Script>::Failure(Located(fileName, lineNumber, tokens.error()));
        // Skipped lines have already been counted, so later commands keep their line numbers in
        // the file.
        if (tokens.value().tokens.empty()) continue;
        ParseResult<ScriptAction> action = ScriptParser::Parse(tokens.value());
        if (!action) return ParseResult<Script>::Failure(Located(fileName, lineNumber, action.error()));
        // The text is moved out only now, after the parser has finished with the tokens.
        commands.push_back({lineNumber, std::move(tokens.value().text), std::move(action).value()});
    }
    return ParseResult<Script>::Success(Script(std::move(fileName), std::move(commands)));
}

std::string Script::Where(const ScriptCommand& command) const { return Location(fileName_, command.line); }

}  // namespace app
