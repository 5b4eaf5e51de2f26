#pragma once

#include "app/ParseResult.h"
#include "app/ScriptCommand.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A script file, checked whole: every line is a valid command, or the script
// is refused with the first bad line ("menu.script:7: expected ..., got ...")
// before anything runs. Blank lines and '#' comments (including "#!" lines,
// which the test harness reads for extra flags) are skipped.
class Script {
public:
    static ParseResult<Script> Load(const std::filesystem::path& file);
    // `fileName` is only used in messages.
    static ParseResult<Script> Parse(std::string_view text, std::string fileName);

    const std::string& fileName() const { return fileName_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // "menu.script:7", to begin a message about a command that failed while running.
    std::string Where(const ScriptCommand& command) const;

private:
    Script(std::string fileName, std::vector<ScriptCommand> commands);

    std::string fileName_;
    std::vector<ScriptCommand> commands_;
};

}  // namespace app
