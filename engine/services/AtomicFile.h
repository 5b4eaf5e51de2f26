#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Whole-file replacement of a small file the game owns: the text goes to
// "<file>.tmp-<pid>" beside it, is synced, and is renamed over the file, so
// a kill at any moment leaves the old file or the new one, never a mix.
struct AtomicFile {
    // Returns what went wrong, empty on success; never leaves the temporary
    // file, and never replaces anything but a regular file.
    static std::string Replace(const std::filesystem::path& file, const std::string& text);
    // What would stop a save into the file's folder, empty when nothing: the
    // temporary file a save writes is created there and removed at once.
    static std::string ProbeFolder(const std::filesystem::path& file);
    // Removes temporary files of the file's naming that a killed save left.
    // Only while holding the file's lock: another process's may be live.
    static void RemoveStaleTemporaries(const std::filesystem::path& file);
    // "a folder", "a FIFO"... for messages.
    static const char* KindOf(std::filesystem::file_type type);
};

}  // namespace engine
