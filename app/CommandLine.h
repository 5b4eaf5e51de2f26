#pragma once

#include "app/ParseResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the player or a test asked for on the command line.
struct Options {
    bool headless = false;
    std::optional<int64_t> ticks;
    std::optional<std::filesystem::path> script;
    std::optional<std::string> trace;  // a file, or "-" for standard output
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::filesystem::path> prefs;
    std::optional<std::filesystem::path> settings;
    // The assets folder; when not given, AssetsLocator finds it.
    std::optional<std::filesystem::path> assets;
    std::optional<int> scene;
    bool autoplay = false;
    // With autoplay: the casual player flies in place of the expert.
    bool casual = false;
    bool playtest = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int64_t> atTick;
    std::optional<std::filesystem::path> soundOut;  // a WAV file of the run's sound
    bool fps = false;
    // Write the run's input to a replay file; play one back.
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    bool help = false;
    bool version = false;

    bool operator==(const Options&) const = default;
};

// Reads the program's arguments. A bad command line gives one message, ready
// to print, and the program exits with code 2; so does a flag given twice.
class CommandLine {
public:
    // argv as main receives it; argv[0] is the program name and is skipped.
    static ParseResult<Options> Parse(int argc, const char* const* argv);
    // The arguments after the program name.
    static ParseResult<Options> Parse(const std::vector<std::string_view>& arguments);
    static std::string UsageText();
};

}  // namespace app
