/*
 * Reads a whole file into memory, refusing what is not a regular file or exceeds a byte limit.
 * Read opens the path, examines the descriptor, then loops in ReadOpen, and reports failure
 * through a status and a text; ReadDataFile turns that failure into a LoadError.
 */
#include "engine/data/FileText.h"

#include "engine/data/LoadError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

// Must be called before another library call can change errno.
std::string ErrnoText() { return std::system_category().message(errno); }

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

FileText Failed(FileText::Status status, std::string problem) {
    FileText result;
    result.status = status;
    result.problem = std::move(problem);
    return result;
}

// Reads at most maxBytes + 1, so a file that grows while read is still caught.
FileText ReadOpen(int fd, std::size_t maxBytes) {
    FileText result;
    result.status = FileText::Status::Read;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(FileText::Status::Unreadable, "cannot be read: " + ErrnoText());
        if (n == 0) return result;
        result.text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each append, so the text may briefly exceed the limit by up to one buffer.
        // A file of exactly maxBytes passes.
        if (result.text.size() > maxBytes) {
            return Failed(FileText::Status::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
}

}  // namespace

FileText FileText::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking, so opening a FIFO does not wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A path through a plain file names nothing, as a missing one does.
        const Status status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        return Failed(status,
                      "cannot open the file: " + (status == Status::Missing ? "it does not exist" : ErrnoText()));
    }
    struct stat info {};
    // Each branch stores its outcome here instead of returning, so that control reaches the close
    // below.
    FileText result;
    // Examines the open descriptor rather than the path, so the file checked is the file read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result = Failed(Status::Unreadable, "cannot be examined: " + ErrnoText());
    } else if (!S_ISREG(info.st_mode)) {
        result = Failed(Status::NotRegular, std::string("is ") + KindOf(info.st_mode) + ", not a regular file");
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result = Failed(Status::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
    } else {
        result = ReadOpen(fd, maxBytes);
    }
    ::close(fd);
    return result;
}

std::string ReadDataFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileText read = FileText::Read(file, maxBytes);
    if (read.status != FileText::Status::Read) throw LoadError(file.string() + ": " + read.problem);
    // A member of a local is not moved implicitly on return; without the move the text would be
    // copied.
    return std::move(read.text);
}

}  // namespace engine
