/*
 * Replaces a file by writing its new text to a temporary file in the same folder and renaming that
 * over it. Failures come back as message text, with an empty string for success, so each step of
 * Replace runs only while the problem is still empty. The process id in the temporary's name keeps
 * two processes from writing the same one. The same naming lets RemoveStaleTemporaries recognise
 * what a killed save left behind.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryInfix = ".tmp-";

std::string LastSystemError() { return std::system_category().message(errno); }

// For the owner "save.json", "save.json.tmp-412" matches but "save.json.tmp-4a" does not. The size
// test turns away a bare "save.json.tmp-", which all_of would accept because it has no characters
// left to check.
bool IsTemporaryOf(const std::string& name, const std::string& owner) {
    const std::string prefix = owner + std::string(kTemporaryInfix);
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// One write may take only part of the text: if 6 of 10 bytes go out, the next call starts at byte
// 6 and asks for 4. A call interrupted by a signal is simply repeated.
std::string WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return "write failed: " + LastSystemError();
        }
        written += static_cast<std::size_t>(n);
    }
    return {};
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A rename would put a plain file where a folder or device was.
std::string RefuseToReplace(const fs::path& file) {
    std::error_code error;
    // Looks at the name itself without following a link, so a symbolic link is refused too. A file
    // that does not exist yet is fine.
    const fs::file_status status = fs::symlink_status(file, error);
    if (!fs::exists(status) || fs::is_regular_file(status)) return {};
    return std::string("it is now ") + AtomicFile::KindOf(status.type()) + ", not a regular file";
}

fs::path TemporaryOf(const fs::path& file) {
    fs::path temp = file;
    temp += std::string(kTemporaryInfix) + std::to_string(::getpid());
    return temp;
}

}  // namespace

std::string AtomicFile::ProbeFolder(const fs::path& file) {
    const fs::path temp = TemporaryOf(file);
    // O_EXCL makes the probe fail if the name is already there, so the unlink below removes only a
    // file made here.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create '" + temp.string() + "': " + LastSystemError();
    ::close(fd);
    ::unlink(temp.c_str());
    return {};
}

std::string AtomicFile::Replace(const fs::path& file, const std::string& text) {
    if (file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) {
            return "cannot create folder '" + file.parent_path().string() + "': " + error.message();
        }
    }
    const fs::path temp = TemporaryOf(file);
    // Unlike the probe, this accepts a leftover of the same name and empties it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create '" + temp.string() + "': " + LastSystemError();
    }
    std::string problem = WriteAll(fd, text);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    if (problem.empty() && ::fsync(fd) != 0) {
        problem = "fsync failed: " + LastSystemError();
    }
    // Closes even after a failed write, but keeps the first problem as the one reported.
    if (::close(fd) != 0 && problem.empty()) {
        problem = "close failed: " + LastSystemError();
    }
    if (problem.empty()) problem = RefuseToReplace(file);
    if (problem.empty() && ::rename(temp.c_str(), file.c_str()) != 0) {
        problem = "cannot replace it: " + LastSystemError();
    }
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    SyncFolder(file.parent_path());
    return {};
}

void AtomicFile::RemoveStaleTemporaries(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string owner = file.filename().string();
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // is_regular_file follows links, so links need their own test to be left alone.
        if (IsTemporaryOf(entry.path().filename().string(), owner) && entry.is_regular_file(error) &&
            !entry.is_symlink(error)) {
            fs::remove(entry.path(), error);
        }
    }
}

const char* AtomicFile::KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::character: return "a character device";
        case fs::file_type::block: return "a block device";
        case fs::file_type::socket: return "a socket";
        default: return "not a plain file";
    }
}

}  // namespace engine
