/*
 * Saves a renderer's current picture as a PNG in three steps: read the pixels into a surface,
 * encode that into a byte vector through a custom SDL_RWops, then write the vector with POSIX
 * calls. When SDL or a system call fails, the error thrown starts with the file's path and ends
 * with SDL's or the system's message, depending on the step.
 */
#include "platform/sdl/ScreenCapture.h"

#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// SDL_FreeRW releases only the structure and does not call its close.
struct RwDeleter {
    void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what + ": " + SDL_GetError());
}

[[noreturn]] void FailWithErrno(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what + ": " + std::system_category().message(errno));
}

std::vector<unsigned char>& BytesOf(SDL_RWops* rw) {
    return *static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
}

// SDL_image writes the PNG here, into memory, so that every write to the
// file is ours to check: its own file writer does not report a full disk.
std::unique_ptr<SDL_RWops, RwDeleter> MemoryOutput(std::vector<unsigned char>& bytes) {
    std::unique_ptr<SDL_RWops, RwDeleter> rw(SDL_AllocRW());
    if (!rw) return nullptr;
    // Only the address is kept, so the vector has to stay alive for as long as the stream is
    // written to.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) { return static_cast<Sint64>(BytesOf(self).size()); };
    // The stream can only append: a seek ignores its offset and reports the end.
    rw->seek = [](SDL_RWops* self, Sint64, int) { return static_cast<Sint64>(BytesOf(self).size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) { return size_t{0}; };
    // SDL counts objects, not bytes: size 4 and count 2 append 8 bytes and return 2.
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        const auto* first = static_cast<const unsigned char*>(data);
        BytesOf(self).insert(BytesOf(self).end(), first, first + size * count);
        return count;
    };
    rw->close = [](SDL_RWops*) { return 0; };
    return rw;
}

std::vector<unsigned char> EncodePng(SDL_Surface& picture, const std::filesystem::path& file) {
    std::vector<unsigned char> bytes;
    const auto rw = MemoryOutput(bytes);
    if (!rw) Fail(file, "cannot make the PNG");
    // The 0 tells SDL_image not to close rw, which the unique_ptr releases. An empty result counts
    // as a failure too.
    if (IMG_SavePNG_RW(&picture, rw.get(), 0) != 0 || bytes.empty()) Fail(file, "cannot make the PNG");
    return bytes;
}

// Every write and the close are checked: a full disk fails here.
void WriteWhole(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) FailWithErrno(file, "cannot open the PNG");
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size() && error == 0) {
        // A write may take only part: of 10000 bytes with 4096 taken, the next call starts at 4096
        // and asks for 5904. An interrupted call (EINTR) is repeated.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            error = n == 0 ? ENOSPC : errno;
        }
    }
    // An earlier write error wins over one from close.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return;
    // A picture cut short is not left behind; a device (/dev/full) is left be.
    if (regular) ::unlink(file.c_str());
    // unlink can change errno, which FailWithErrno reads for its message.
    errno = error;
    FailWithErrno(file, "cannot write the PNG");
}

}  // namespace

void ScreenCapture::SavePng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) Fail(file, "no picture to save");
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) Fail(file, "cannot make the picture");
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) != 0) {
        Fail(file, "cannot read the screen");
    }
    // The PNG is complete before WriteWhole opens and truncates the file, so a failed encode
    // leaves an existing picture untouched.
    WriteWhole(file, EncodePng(*picture, file));
}

}  // namespace platform
