#pragma once

#include <filesystem>
#include <string>

namespace app {

// What --version prints: the game's version, then the hash a replay is
// stamped with for the assets folder the game would play from, and that
// folder, so a player can tell which build and data they run.
class VersionText {
public:
    // Throws std::runtime_error when the folder cannot be read.
    static std::string Of(const std::filesystem::path& assets);
};

}  // namespace app
