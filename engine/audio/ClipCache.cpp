/*
 * Stores a whole set of rendered clips in one binary file whose name is derived from the recipes'
 * text and the renderer's version. Write puts down a header (magic, version, key, clip count) and
 * then each clip's name, rate and samples; Read walks the same layout and gives up with nullopt at
 * the first mismatch, so a caller gets a full set or nothing. The two must change together, as no
 * field describes its own type or size.
 */
#include "engine/audio/ClipCache.h"

#include "engine/audio/SoundRenderer.h"
#include "engine/data/FileText.h"

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'S', 'K', 'Q', 'C', 'L', 'I', 'P', 'S'};
// The game's clips take under 3 MB; a larger file is not one this cache wrote.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
constexpr uint32_t kMaxNameLength = 4096;
constexpr std::string_view kFilePrefix = "clips-";
constexpr std::string_view kFileSuffix = ".bin";

uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the hash's
    // upper bits where char is signed. The multiplication wraps modulo 2^64 by design.
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Mixing in the version gives a new renderer a different file name even when the recipes are
// unchanged.
uint64_t KeyOf(std::string_view recipesText) { return Fnv1a(recipesText) ^ SoundRenderer::kVersion; }

// Copies the value's bytes in the machine's own order and width, so Get must be called with the
// same type. It suits only plain values such as integers.
template <class T> void Put(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T> bool Get(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

// The bytes left to read, so no count in the file asks for more than it holds.
uint64_t Remaining(std::istream& in, uint64_t fileSize) {
    // A failed stream reports -1, which becomes a huge unsigned number and so yields 0 bytes left
    // below.
    const auto at = static_cast<uint64_t>(in.tellg());
    return at <= fileSize ? fileSize - at : 0;
}

bool ReadClip(std::istream& in, uint64_t fileSize, ClipCache::Clips& clips) {
    uint32_t nameLength = 0;
    if (!Get(in, nameLength) || nameLength > kMaxNameLength) return false;
    std::string name(nameLength, '\0');
    if (!in.read(name.data(), static_cast<std::streamsize>(nameLength))) return false;
    AudioClip clip;
    clip.name = name;
    uint64_t count = 0;
    if (!Get(in, clip.sampleRate) || !Get(in, count) || clip.sampleRate <= 0) return false;
    // Dividing the remaining bytes avoids the overflow that multiplying a corrupt count could
    // cause. With 10 bytes left, at most 5 samples pass; a count of 6 is refused before any memory
    // is reserved.
    if (count > Remaining(in, fileSize) / sizeof(int16_t)) return false;
    clip.samples.resize(static_cast<std::size_t>(count));
    if (!in.read(reinterpret_cast<char*>(clip.samples.data()), static_cast<std::streamsize>(count * sizeof(int16_t)))) {
        return false;
    }
    // A name that occurs twice fails the insertion, and with it the whole read.
    return clips.emplace(std::move(name), std::move(clip)).second;
}

}  // namespace

fs::path ClipCache::FileFor(std::string_view recipesText) const {
    // Sixteen hex digits, zero-padded, plus the terminating null.
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(KeyOf(recipesText)));
    return folder_ / (std::string(kFilePrefix) + key + std::string(kFileSuffix));
}

void ClipCache::RemoveAllBut(const fs::path& kept) const {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        // Both prefix and suffix must match, so unrelated files stay, and so do temporaries such
        // as those ending in ".tmp-123", which another process may still be writing.
        if (entry.path() != kept && name.starts_with(kFilePrefix) && name.ends_with(kFileSuffix)) {
            fs::remove(entry.path(), error);
        }
    }
}

std::optional<ClipCache::Clips> ClipCache::Read(std::string_view recipesText) const {
    if (folder_.empty()) return std::nullopt;
    // Only a regular file of bounded size: a FIFO or a device put here must not stall or swamp the start.
    FileText file = FileText::Read(FileFor(recipesText), kMaxFileBytes);
    if (file.status != FileText::Status::Read) return std::nullopt;
    const uint64_t fileSize = file.text.size();
    std::istringstream in(std::move(file.text), std::ios::binary);
    char magic[sizeof kMagic];
    uint32_t version = 0;
    uint64_t key = 0;
    uint32_t count = 0;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (!Get(in, version) || version != SoundRenderer::kVersion) return std::nullopt;
    // The key is checked inside the file as well, so a cache file renamed to another key's name is
    // rejected.
    if (!Get(in, key) || key != KeyOf(recipesText) || !Get(in, count)) return std::nullopt;
    Clips clips;
    for (uint32_t i = 0; i < count; ++i) {
        if (!ReadClip(in, fileSize, clips)) return std::nullopt;
    }
    // Bytes left over after the last clip mean the file does not match its own count.
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return clips;
}

void ClipCache::Write(std::string_view recipesText, const Clips& clips) const {
    if (folder_.empty()) return;
    std::error_code error;
    fs::create_directories(folder_, error);
    const fs::path file = FileFor(recipesText);
    // The process id keeps two running programs from writing to one temporary. Being in the same
    // folder as the target, it can be renamed without crossing file systems.
    const fs::path temporary = file.string() + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(kMagic, sizeof kMagic);
        Put(out, SoundRenderer::kVersion);
        Put(out, KeyOf(recipesText));
        Put(out, static_cast<uint32_t>(clips.size()));
        for (const auto& [name, clip] : clips) {
            Put(out, static_cast<uint32_t>(name.size()));
            out.write(name.data(), static_cast<std::streamsize>(name.size()));
            Put(out, clip.sampleRate);
            Put(out, static_cast<uint64_t>(clip.samples.size()));
            out.write(reinterpret_cast<const char*>(clip.samples.data()),
                      static_cast<std::streamsize>(clip.samples.size() * sizeof(int16_t)));
        }
        // Stream errors stick, so this one test also catches a failed open or any earlier short
        // write.
        if (!out.flush()) {
            out.close();
            fs::remove(temporary, error);
            return;
        }
    }
    // Runs after the block above has closed the stream. On POSIX systems the rename replaces an
    // existing file in one step, so a reader sees the old contents or the new, never a mixture.
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        return;
    }
    // Reached only once the new file is in place, so a failed write leaves the earlier renders
    // alone.
    RemoveAllBut(file);
}

// For example, a relative XDG_CACHE_HOME of "cache" with HOME "/home/u" gives /home/u/.cache/
// followed by appFolder.
fs::path ClipCache::DefaultFolder(std::string_view appFolder) {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Relative XDG values are invalid by the XDG rules and are ignored.
    if (cacheHome && *cacheHome && fs::path(cacheHome).is_absolute()) return fs::path(cacheHome) / appFolder;
    if (home && *home) return fs::path(home) / ".cache" / appFolder;
    return {};
}

}  // namespace engine
