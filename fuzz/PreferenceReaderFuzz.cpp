// The preference reader: any file gives a store (the file moved aside when
// unusable), and what it read saves and reads back the same.

#include "FuzzFolder.h"

#include "engine/services/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzFolder folder("prefs");
    const auto silent = [](const std::string&) {};
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(entry);
    const auto file = folder.Write("prefs.json", data, size);
    engine::PreferenceStore::Values read;
    {
        engine::PreferenceStore store(file, silent);
        read = store.all();
        if (!store.Save()) std::abort();
    }
    if (engine::PreferenceStore(file, silent).all() != read) std::abort();
    return 0;
}
