// The script reader: any text gives a script or a message, never a crash.

#include "app/Script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)app::Script::Parse(text, "fuzz.script");
    return 0;
}
