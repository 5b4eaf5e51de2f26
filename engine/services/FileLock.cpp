/*
 * Takes an exclusive flock on a lock file and shares it within the process. A second open of the
 * same file would conflict with the process's own flock, so a map guarded by one mutex remembers
 * the live lock for each path. The map holds weak pointers, so it never keeps a lock alive: the
 * last outside owner to let go closes the descriptor.
 */
#include "engine/services/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::system_category().message(errno); }

std::mutex& HeldMutex() {
    static std::mutex mutex;
    return mutex;
}

// A forked child inherits the map but not the lock: entries name the process.
struct HeldLock {
    pid_t process = 0;
    std::weak_ptr<FileLock> lock;
};

std::map<fs::path, HeldLock>& Held() {
    static std::map<fs::path, HeldLock> held;
    return held;
}

// Different spellings of one path, such as "a/../b.lock" and "b.lock", should give one key, or the
// process would refuse itself.
fs::path KeyOf(const fs::path& lockFile) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(lockFile, error);
    return error ? fs::absolute(lockFile, error).lexically_normal() : canonical;
}

FileLock::Result Refused(FileLock::Outcome outcome, std::string problem) { return {outcome, nullptr, problem}; }

}  // namespace

FileLock::Result FileLock::Acquire(const fs::path& lockFile) {
    const std::lock_guard guard(HeldMutex());
    const fs::path key = KeyOf(lockFile);
    // A new entry has process 0, which matches no running process here, so an attempt that is
    // refused leaves a harmless entry behind.
    HeldLock& entry = Held()[key];
    if (entry.process == ::getpid()) {
        // Fails once the last owner has gone; the lock is then taken afresh and the entry
        // overwritten.
        if (auto held = entry.lock.lock()) return {Outcome::Shared, held, {}};
    }

    // Read-only is enough for flock; non-blocking and no-follow so a FIFO or
    // a link planted at the name is refused instead of waited on or followed.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ELOOP) return Refused(Outcome::NotRegular, "is a symbolic link, not a regular file");
        if (errno == EISDIR) return Refused(Outcome::NotRegular, "is a folder, not a regular file");
        return Refused(Outcome::CannotOpen, "cannot be opened: " + ErrnoText());
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(Outcome::NotRegular, "is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may change it.
        const bool busy = errno == EWOULDBLOCK;
        const std::string reason = ErrnoText();
        ::close(fd);
        return busy ? Refused(Outcome::InUse, "is held by another process")
                    : Refused(Outcome::Unavailable, "cannot be locked: " + reason);
    }
    std::shared_ptr<FileLock> lock(new FileLock(fd));
    entry = {::getpid(), lock};
    return {Outcome::Taken, lock, {}};
}

// Closing gives up this descriptor's hold on the flock; the lock file stays on disk for the next
// Acquire.
FileLock::~FileLock() { ::close(fd_); }

}  // namespace engine
