/*
 * Starts the opener as a child process and collects its exit status later. Launch adds each
 * started child to a list, and Advance polls that list without blocking and drops the children
 * that have ended.
 */
#include "platform/sdl/BrowserLauncher.h"

#include "platform/sdl/DesktopNotice.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cstring>

extern char** environ;

namespace platform {

BrowserLauncher::BrowserLauncher(DesktopNotice& notice, std::string opener)
    : notice_(notice), opener_(std::move(opener)) {}

bool BrowserLauncher::Launch(const std::string& url, std::string& error) {
    std::string program = opener_;
    std::string address = url;
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    // posix_spawnp returns the error number itself, so the reason is read from the result and not
    // from errno.
    if (failure != 0) {
        error = opener_ + ": " + std::strerror(failure);
        return false;
    }
    running_.push_back(child);
    return true;
}

void BrowserLauncher::Advance(double) {
    std::erase_if(running_, [this](pid_t child) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) return false;
        // A negative result means waitpid itself failed and status tells nothing. That, death by a
        // signal and a non-zero exit all count as failure.
        const bool failed = ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (failed) notice_.Show(std::string(DesktopNotice::kCannotOpenPage));
        return true;
    });
}

}  // namespace platform
