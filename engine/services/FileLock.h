#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An advisory lock (flock) on a file of its own, held while any owner keeps
// it. One lock per file and process: stores of one process on the same file
// share it, a second process is refused. The lock file is never replaced.
class FileLock {
public:
    enum class Outcome {
        Taken,        // this process now holds it
        Shared,       // this process held it already
        InUse,        // another process holds it
        NotRegular,   // the lock file is a folder, FIFO, device or link
        CannotOpen,   // it cannot be opened or created (no folder, read-only, a socket)
        Unavailable,  // it is open but the file system takes no lock
    };
    struct Result {
        Outcome outcome;
        std::shared_ptr<FileLock> lock;  // when taken or shared
        std::string problem;             // otherwise
    };

    static Result Acquire(const std::filesystem::path& lockFile);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace engine
