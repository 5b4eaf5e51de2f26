#include "platform/sdl/AlsaErrorSilencer.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The shape of ALSA's error handler and of the call that sets it.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// The library stays loaded, so SDL opens the same one with the handler set.
void AlsaErrorSilencer::Silence() {
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return;
    auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(SayNothing);
}

}  // namespace platform
