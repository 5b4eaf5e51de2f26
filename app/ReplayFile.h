#pragma once

#include "app/ParseResult.h"
#include "app/ReplayEvent.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A recorded run: what it needs to play again (the assets it was made with,
// the seed, the first scene, the bird and magazine in play) and every input
// its game saw. Stored as a small binary form, or that form in base64url for
// a link.
//
// The bytes: "SQR", the format version, flags (1: truncated), the assets'
// hash (8 bytes, little-endian), then as unsigned LEB128 varints the seed,
// scene, bird, magazine, last tick, event count and the coded events' length;
// the events through ReplayEventCodec and a range coder; last, a CRC-32
// (IEEE, little-endian) of all bytes before it.
struct ReplayFile {
    static constexpr uint8_t kFormatVersion = 3;

    uint64_t assetsHash = 0;
    uint64_t seed = 0;
    int scene = 0;
    int bird = 0;
    int magazine = 0;
    // The run's last tick; a replay plays until it has run.
    int64_t lastTick = 0;
    // The recording stopped early (its buffer was full): lastTick is the last
    // tick whose input is all here.
    bool truncated = false;
    std::vector<ReplayEvent> events;

    bool operator==(const ReplayFile&) const = default;

    std::string Encode() const;
    std::string EncodeText() const;
    // Why bytes are no replay: "cut short", "damaged", "made by a newer version",
    // "made by an older version" (its events were coded otherwise).
    static ParseResult<ReplayFile> Decode(std::string_view bytes);
    static ParseResult<ReplayFile> DecodeText(std::string_view text);
    // The file's bytes, or its text when it is base64url.
    static ParseResult<ReplayFile> Load(const std::filesystem::path& file);
    // Empty, or why the file could not be written.
    std::string Save(const std::filesystem::path& file) const;
};

}  // namespace app
