#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// A file read whole, but only a regular file of bounded size: a FIFO would
// block the read for ever, a device may never end, a folder has no text.
struct FileText {
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };

    Status status = Status::Missing;
    std::string text;     // when read
    std::string problem;  // otherwise, e.g. "is a FIFO, not a regular file"

    // Symbolic links are followed to what they name.
    static FileText Read(const std::filesystem::path& file, std::size_t maxBytes);
};

// Larger than any file the game ships; a bigger one is a mistake, not data.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{8} << 20;

// The text of a data file; throws LoadError "<file>: <problem>" otherwise.
std::string ReadDataFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace engine
