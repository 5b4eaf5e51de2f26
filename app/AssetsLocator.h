#pragma once

#include <filesystem>
#include <optional>

namespace app {

// Where the game's assets are: the folder given with --assets, else the one
// SKYQUILL_ASSETS names, else the installed folder beside the running
// program (so an install under any prefix, moved or unpacked, finds its
// own), else the source tree's assets/ the build was made from.
class AssetsLocator {
public:
    struct Places {
        std::optional<std::filesystem::path> given;     // --assets
        std::optional<std::filesystem::path> variable;  // SKYQUILL_ASSETS, unset or empty: none
        std::filesystem::path program;                  // the running program's file; empty when unknown
        std::filesystem::path builtFrom;                // the source tree's assets/
    };

    // The folder for this process: its environment and its program file.
    static std::filesystem::path Find(const std::optional<std::filesystem::path>& given);
    static std::filesystem::path Choose(const Places& places);
    // The installed assets' folder for a program at `program`.
    static std::filesystem::path InstalledBeside(const std::filesystem::path& program);
};

}  // namespace app
