#include "app/Script.h"

#include "app/ScriptParser.h"
#include "app/ScriptTokenizer.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {
namespace {

std::string Location(const std::string& fileName, int line) { return fileName + ":" + std::to_string(line); }

std::string Located(const std::string& fileName, int line, const std::string& message) {
    return Location(fileName, line) + ": " + message;
}

// Why a script file cannot be read, or an empty text when it can be opened.
std::string UnreadableReason(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return "no such file";
    if (std::filesystem::is_directory(status)) return "it is a folder";
    return "it cannot be opened";
}

}  // namespace

Script::Script(std::string fileName, std::vector<ScriptCommand> commands)
    : fileName_(std::move(fileName)), commands_(std::move(commands)) {}

ParseResult<Script> Script::Load(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    std::ifstream stream(file, std::ios::binary);
    if (!stream || std::filesystem::is_directory(file)) {
        return ParseResult<Script>::Failure(fileName + ": cannot read the script: " + UnreadableReason(file));
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    if (stream.bad()) return ParseResult<Script>::Failure(fileName + ": cannot read the script: a read failed");
    return Parse(contents.str(), fileName);
}

ParseResult<Script> Script::Parse(std::string_view text, std::string fileName) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        ++lineNumber;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;

        ParseResult<ScriptTokens> tokens = ScriptTokenizer::Tokenize(line);
        if (!tokens) return ParseResult<Script>::Failure(Located(fileName, lineNumber, tokens.error()));
        if (tokens.value().tokens.empty()) continue;
        ParseResult<ScriptAction> action = ScriptParser::Parse(tokens.value());
        if (!action) return ParseResult<Script>::Failure(Located(fileName, lineNumber, action.error()));
        commands.push_back({lineNumber, std::move(tokens.value().text), std::move(action).value()});
    }
    return ParseResult<Script>::Success(Script(std::move(fileName), std::move(commands)));
}

std::string Script::Where(const ScriptCommand& command) const { return Location(fileName_, command.line); }

}  // namespace app
