/*
 * Reduces the played files of an assets folder to one 64-bit number and prints it. The walk
 * collects relative paths, which are sorted and fed, with each file's size and bytes, into one
 * running hash, so the order of mixing is part of the result.
 */
#include "app/AssetHash.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace app {

namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

bool PlayedFrom(const std::filesystem::path& file) { return file.extension() != ".svg" && file.extension() != ".md"; }

void Mix(uint64_t& hash, std::string_view bytes) {
    for (const char byte : bytes) {
        // Without the cast, a byte above 127 would set the high bits too wherever char is signed,
        // and the hash would differ between platforms.
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
}

// Shifts out the lowest byte first, whatever the host's byte order: 258 goes in as 2, 1 and six
// zeros.
void MixSize(uint64_t& hash, uint64_t size) {
    std::array<char, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(size >> (8 * i));
    Mix(hash, {bytes.data(), bytes.size()});
}

void MixFile(uint64_t& hash, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the file");
    std::array<char, 4096> chunk{};
    // The last, short read fails yet leaves a count above 0, so its bytes are still mixed.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        Mix(hash, {chunk.data(), static_cast<std::size_t>(in.gcount())});
    }
    if (in.bad()) throw std::runtime_error(file.string() + ": cannot read the file");
}

}  // namespace

uint64_t AssetHash::Of(const std::filesystem::path& assets) {
    std::vector<std::string> relativePaths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(assets, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && PlayedFrom(it->path())) {
            relativePaths.push_back(it->path().lexically_relative(assets).generic_string());
        }
    }
    if (error) throw std::runtime_error(assets.string() + ": cannot read the assets folder: " + error.message());
    // The directory walk has no set order, so equal folders could hash differently without this.
    std::sort(relativePaths.begin(), relativePaths.end());
    uint64_t hash = kFnvOffset;
    for (const std::string& relative : relativePaths) {
        const std::filesystem::path file = assets / relative;
        Mix(hash, relative);
        Mix(hash, std::string_view("\0", 1));
        MixSize(hash, std::filesystem::file_size(file));
        MixFile(hash, file);
    }
    return hash;
}

std::string AssetHash::Text(uint64_t hash) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first: 255 gives fourteen zeros, then ff.
    for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
    return text;
}

}  // namespace app
