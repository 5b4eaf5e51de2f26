/*
 * Packs a replay into one checksummed run of bytes, or base64url text of it, and reads either
 * back. Encoding writes a magic, a version and a header, then the range-coded events and a CRC-32
 * over everything before it. Decoding goes through the same order and turns each kind of bad input
 * into a message for the player, and the events are decoded only after the checksum matches.
 * Writer and Reader must keep to the same field order, since nothing in the bytes names a field.
 */
#include "app/ReplayFile.h"

#include "app/Base64Url.h"
#include "app/RangeDecoder.h"
#include "app/RangeEncoder.h"
#include "app/ReplayEventCodec.h"
#include "app/SceneNumbers.h"

#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

namespace app {

namespace {

constexpr std::string_view kMagic = "SQR";
constexpr uint8_t kTruncatedFlag = 1;
constexpr std::size_t kChecksumBytes = 4;
// More than any recorder holds; a header that says more is damaged.
constexpr uint64_t kMostEvents = 1u << 24;
// A coded event takes at least eight coded bits, each at best about 1/400
// of a bit: a link that claims more events than its bytes can hold would
// only make the reader allocate for them.
constexpr uint64_t kMostEventsPerByte = 512;

// The reflected CRC-32, a byte at a time. The table is built once, on the first call, by running
// each byte value through eight single-bit steps.
uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The header: fixed-width little-endian fields and unsigned LEB128 varints.
class Writer {
public:
    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    // Takes the low byte first by shifting, so the bytes come out the same whatever the machine's
    // own byte order.
    void Fixed(uint64_t value, int count) {
        for (int i = 0; i < count; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
    }
    // Seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes 0xAC
    // 0x02. Zero still takes one byte.
    void Varint(uint64_t value) {
        while (value >= 0x80) {
            Byte(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<uint8_t>(value));
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Reads what Writer wrote, from a view it does not own, so the bytes must outlive it. A read that
// fails returns false, and damaged() then tells a bad value from bytes that merely ran out.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Byte(uint8_t& value) {
        if (at_ >= bytes_.size()) return false;
        value = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    bool Fixed(uint64_t& value, int count) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            uint8_t byte = 0;
            if (!Byte(byte)) return false;
            value |= uint64_t{byte} << (8 * i);
        }
        return true;
    }
    // False when the bytes run out; a varint too long for 64 bits is damage.
    bool Varint(uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t byte = 0;
            if (!Byte(byte)) return false;
            value |= uint64_t{byte & 0x7Fu} << shift;
            if (!(byte & 0x80)) return true;
        }
        // Ten bytes have gone by, at shifts 0 to 63, and the last still asked for another.
        damaged_ = true;
        return false;
    }
    // A varint that must lie within both limits, ends included. The comparison is unsigned and
    // comes before the cast, so a huge value cannot wrap into range; the limits themselves must
    // not be negative. On failure `out` keeps its old value.
    template <class T> bool Whole(T& out, T smallest, T largest) {
        uint64_t value = 0;
        if (!Varint(value)) return false;
        if (value < static_cast<uint64_t>(smallest) || value > static_cast<uint64_t>(largest)) {
            damaged_ = true;
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }
    bool damaged() const { return damaged_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool damaged_ = false;
};

// A text replay as a person may paste it, with spaces or a line break around it.
std::string_view TrimmedText(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char may hold for bytes above
    // 0x7F, hence the cast.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

ParseResult<ReplayFile> Refuse(const std::string& why) { return ParseResult<ReplayFile>::Failure("the replay " + why); }

// The header after the magic and version, up to the events' length.
bool ReadHeader(Reader& in, ReplayFile& replay, uint8_t& flags, uint64_t& eventCount) {
    // The && chain reads strictly left to right and stops at the first failure, so its order is
    // the file's order and must match Encode.
    const bool read = in.Byte(flags) && in.Fixed(replay.assetsHash, 8) && in.Varint(replay.seed) &&
                      in.Whole(replay.scene, kFirstScene, kLastScene) &&
                      in.Whole(replay.bird, 0, std::numeric_limits<int>::max()) &&
                      in.Whole(replay.magazine, 0, std::numeric_limits<int>::max()) &&
                      in.Whole<int64_t>(replay.lastTick, 0, std::numeric_limits<int32_t>::max()) &&
                      in.Whole<uint64_t>(eventCount, 0, kMostEvents);
    replay.truncated = flags & kTruncatedFlag;
    return read;
}

// Each event is coded against the tick of the one before, starting from 0: ticks 10, 10, 25 go in
// as steps of 10, 0, 15. The events must therefore be in tick order. The codec learns as it goes,
// so every replay starts with a new one.
std::string EncodeEvents(const std::vector<ReplayEvent>& events) {
    RangeEncoder out;
    ReplayEventCodec codec;
    int64_t tick = 0;
    for (const ReplayEvent& event : events) {
        codec.Write(out, event, tick);
        tick = event.tick;
    }
    return out.Finish();
}

// The events, once the checksum has shown the bytes are as written.
ParseResult<ReplayFile> DecodeEvents(ReplayFile replay, uint64_t eventCount, std::string_view coded) {
    RangeDecoder in(coded);
    ReplayEventCodec codec;
    replay.events.resize(static_cast<std::size_t>(eventCount));
    int64_t tick = 0;
    for (ReplayEvent& event : replay.events) {
        codec.Read(in, event, tick);
        tick = event.tick;
    }
    // The decoder takes five bytes and one more per shift, just as many as the encoder writes, so
    // a sound stream ends exactly at its last byte. Ticks never go down while reading, so checking
    // the last one against lastTick covers them all.
    if (in.overrun() || !in.atEnd() || tick > replay.lastTick) return Refuse("is damaged (its events do not read)");
    return ParseResult<ReplayFile>::Success(std::move(replay));
}

}  // namespace

std::string ReplayFile::Encode() const {
    Writer out;
    for (const char c : kMagic) out.Byte(static_cast<uint8_t>(c));
    out.Byte(kFormatVersion);
    out.Byte(truncated ? kTruncatedFlag : 0);
    out.Fixed(assetsHash, 8);
    out.Varint(seed);
    out.Varint(static_cast<uint64_t>(scene));
    out.Varint(static_cast<uint64_t>(bird));
    out.Varint(static_cast<uint64_t>(magazine));
    out.Varint(static_cast<uint64_t>(lastTick));
    out.Varint(events.size());
    // Coded before anything more is written, because their length in bytes goes in front of them.
    const std::string coded = EncodeEvents(events);
    out.Varint(coded.size());
    for (const char byte : coded) out.Byte(static_cast<uint8_t>(byte));
    // The checksum is worked out before its own bytes are added, so it covers everything from the
    // magic to the last coded event.
    out.Fixed(Crc32(out.bytes()), kChecksumBytes);
    return std::move(out.bytes());
}

std::string ReplayFile::EncodeText() const { return Base64Url::Encode(Encode()); }

ParseResult<ReplayFile> ReplayFile::Decode(std::string_view bytes) {
    // Asked both ways round: "SQ" is the beginning of the magic, so that file is cut short, while
    // "SX" was never a replay. Empty input counts as cut short.
    if (!bytes.starts_with(kMagic)) return Refuse(kMagic.starts_with(bytes) ? "is cut short" : "is not a replay file");
    Reader in(bytes.substr(kMagic.size()));
    uint8_t version = 0;
    if (!in.Byte(version)) return Refuse("is cut short");
    // The version is judged before any later field is read, since another format may lay those out
    // differently. A replay from another version thus gets its own message instead of being called
    // damaged.
    if (version > kFormatVersion) {
        return Refuse("was made by a newer version of the game (format " + std::to_string(version) +
                      "; this one reads format " + std::to_string(kFormatVersion) + ")");
    }
    if (version == 0) return Refuse("is damaged (format 0)");
    if (version < kFormatVersion) {
        return Refuse("was made by an older version of the game (format " + std::to_string(version) +
                      "; this one reads format " + std::to_string(kFormatVersion) + ")");
    }
    ReplayFile replay;
    uint8_t flags = 0;
    uint64_t eventCount = 0;
    uint64_t codedSize = 0;
    if (!ReadHeader(in, replay, flags, eventCount) || !in.Varint(codedSize)) {
        return Refuse(in.damaged() ? "is damaged (a value out of range)" : "is cut short");
    }
    if ((flags & ~kTruncatedFlag) != 0) return Refuse("is damaged (flags it does not know)");
    if (codedSize + kChecksumBytes > in.left()) return Refuse("is cut short");
    if (codedSize + kChecksumBytes < in.left()) return Refuse("is damaged (bytes after its end)");
    // Must come before DecodeEvents, which allocates for eventCount events at once. 100 coded
    // bytes allow up to 512 * 101 = 51712 events; the added 1 keeps the limit above zero for an
    // empty stream.
    if (eventCount > kMostEventsPerByte * (codedSize + 1)) {
        return Refuse("is damaged (more events than its bytes can hold)");
    }
    const std::string_view checked = bytes.substr(0, bytes.size() - kChecksumBytes);
    Reader tail(bytes.substr(checked.size()));
    uint64_t checksum = 0;
    tail.Fixed(checksum, kChecksumBytes);
    // Tested after the lengths, so a file that lost its end is reported as cut short and not as a
    // checksum that fails.
    if (checksum != Crc32(checked)) return Refuse("is damaged (its checksum does not match)");
    // The coded events are the last codedSize bytes ahead of the checksum, so they are found by
    // counting back from the end.
    return DecodeEvents(std::move(replay), eventCount,
                        checked.substr(checked.size() - static_cast<std::size_t>(codedSize)));
}

// Takes the text as it is; Load trims the space around it first.
ParseResult<ReplayFile> ReplayFile::DecodeText(std::string_view text) {
    const std::optional<std::string> bytes = Base64Url::Decode(text);
    if (!bytes) return Refuse("text is not base64url");
    return Decode(*bytes);
}

ParseResult<ReplayFile> ReplayFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return ParseResult<ReplayFile>::Failure(file.string() + ": cannot open the file");
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // One byte tells the two forms apart: a binary replay begins with S, but base64url of that
    // same byte begins with U (0x53 >> 2 is 20, the letter U). Only text is trimmed, as a binary
    // file may rightly end in a byte that looks like a space.
    ParseResult<ReplayFile> replay =
        bytes.starts_with(kMagic.substr(0, 1)) ? Decode(bytes) : DecodeText(TrimmedText(bytes));
    if (!replay) return ParseResult<ReplayFile>::Failure(file.string() + ": " + replay.error());
    return replay;
}

// Returns an empty string on success, otherwise the message to show.
std::string ReplayFile::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string bytes = Encode();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the stream is tested, because buffered bytes may reach the disk only now and a
    // failure to write them would show up here.
    out.close();
    return out ? std::string{} : "the replay was not written to " + file.string();
}

}  // namespace app
