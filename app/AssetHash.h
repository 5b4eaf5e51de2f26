#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

// One number for the data a run plays from: every file of the assets folder
// that the game reads in play (the sprites' pictures and the notes left out,
// as the browser's data package leaves them), in the order of their paths
// relative to the folder, each path, its size and its bytes through 64-bit
// FNV-1a. Two folders that play alike give the same number on every platform.
class AssetHash {
public:
    // Throws std::runtime_error when the folder or a file cannot be read.
    static uint64_t Of(const std::filesystem::path& assets);
    // 16 hexadecimal digits.
    static std::string Text(uint64_t hash);
};

}  // namespace app
