// Preloaded into a windowed program (LD_PRELOAD) to watch its frames from
// outside: each SDL_RenderPresent bumps a counter in the file named by
// SKYQUILL_PROBE_FILE, and the first one also stamps CLOCK_MONOTONIC there,
// so a measuring script can tell the frame rate and the time to the first
// drawn frame without the program knowing. SKYQUILL_PROBE_EXIT_AFTER_FIRST
// ends the program right after its first frame.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

// What the file holds, read by bench/window/measure.py.
struct ProbeRecord {
    std::uint64_t presents;
    std::uint64_t firstPresentNanoseconds;
};

using PresentFunction = void (*)(void*);

ProbeRecord* OpenRecord() {
    const char* path = std::getenv("SKYQUILL_PROBE_FILE");
    if (!path || !*path) return nullptr;
    const int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, sizeof(ProbeRecord)) != 0) {
        close(fd);
        return nullptr;
    }
    void* mapped = mmap(nullptr, sizeof(ProbeRecord), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return mapped == MAP_FAILED ? nullptr : static_cast<ProbeRecord*>(mapped);
}

std::uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    static const auto real = reinterpret_cast<PresentFunction>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static ProbeRecord* const record = OpenRecord();
    static const bool exitAfterFirst = std::getenv("SKYQUILL_PROBE_EXIT_AFTER_FIRST") != nullptr;
    real(renderer);
    if (!record) return;
    if (record->presents == 0) record->firstPresentNanoseconds = MonotonicNanoseconds();
    std::atomic_ref<std::uint64_t>(record->presents).fetch_add(1);
    if (exitAfterFirst) _exit(0);
}
