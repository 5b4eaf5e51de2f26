#include "app/ReplayFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace app {
namespace {

using Kind = ReplayEvent::Kind;

// A run of every kind of input: two fingers at once, a finger id that does
// not fit the event's byte and a negative one, positions off the eighths
// grid, off screen and -0, a long wait, the pointer and the back key.
ReplayFile AllKindsOfInput() {
    ReplayFile replay;
    replay.assetsHash = 0x8877665544332211ull;
    replay.seed = std::numeric_limits<uint64_t>::max();
    replay.scene = 3;
    replay.bird = 1;
    replay.magazine = 25;
    replay.lastTick = 100'000;
    replay.events = {
        {1, Kind::Down, 0, 320.0f, 900.0f},     {1, Kind::Down, 1, 1400.0f, 540.0f},
        {2, Kind::Move, 0, 320.0f, 830.0f},     {3, Kind::Move, 0, 320.0f, 828.0f},
        {4, Kind::Move, 0, 320.0f, 826.0f},     {4, Kind::Up, 1, 1400.0f, 540.0f},
        {5, Kind::Pointer, 0, 1400.0f, 540.0f}, {9, Kind::Down, 57, 0.1f, 1079.999f},
        {9, Kind::Cancel, 57, -12.5f, 2000.0f}, {10, Kind::Down, -3, -0.0f, 0.0f},
        {11, Kind::Up, -3, 1e-7f, 3e38f},       {99'000, Kind::Back, 0, 0.0f, 0.0f},
        {99'000, Kind::Up, 0, 320.0f, 826.0f},
    };
    return replay;
}

bool SameBits(float a, float b) { return std::signbit(a) == std::signbit(b) && a == b; }

TEST(ReplayFile, ComesBackAsWrittenInBothForms) {
    const ReplayFile replay = AllKindsOfInput();
    const ParseResult<ReplayFile> fromBytes = ReplayFile::Decode(replay.Encode());
    ASSERT_TRUE(fromBytes) << fromBytes.error();
    EXPECT_EQ(fromBytes.value(), replay);
    const ParseResult<ReplayFile> fromText = ReplayFile::DecodeText(replay.EncodeText());
    ASSERT_TRUE(fromText) << fromText.error();
    EXPECT_EQ(fromText.value(), replay);
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        EXPECT_TRUE(SameBits(fromBytes.value().events[i].x, replay.events[i].x)) << "event " << i;
    }
}

// Two hands at once, as a touch screen reports them: one finger's long
// swipes on the eighths grid (longer than the line a move is guessed from),
// down on either side of the screen's middle and off its edge, while the
// other taps in between, some in the same tick.
TEST(ReplayFile, TwoHandsAtOnceComeBackAsWritten) {
    ReplayFile replay;
    replay.lastTick = 2000;
    int64_t tick = 1;
    for (int swipe = 0; swipe < 12; ++swipe) {
        const float startY = swipe % 2 ? 300.0f : -40.0f + 900.0f * static_cast<float>(swipe % 3);
        const float stepY = (swipe % 2 ? 9.3f : -13.7f) + static_cast<float>(swipe);
        replay.events.push_back({tick, Kind::Down, 0, 200.0f + 37.125f * static_cast<float>(swipe), startY});
        for (int move = 1; move <= 20 + swipe; ++move) {
            const float y = std::round((startY + stepY * static_cast<float>(move)) * 8.0f) / 8.0f;
            replay.events.push_back({tick + move, Kind::Move, 0, 200.0f + 0.375f * static_cast<float>(move), y});
            if (move % 7 == 0) replay.events.push_back({tick + move, Kind::Down, 1, 1400.5f, 540.125f});
            if (move % 7 == 3) replay.events.push_back({tick + move, Kind::Up, 1, 1400.5f, 540.125f});
        }
        tick += 40;
        replay.events.push_back({tick - 5, Kind::Up, 0, 0.0f, replay.events.back().y});
    }
    const ParseResult<ReplayFile> read = ReplayFile::Decode(replay.Encode());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), replay);
}

TEST(ReplayFile, ATruncatedRecordingSaysSo) {
    ReplayFile replay = AllKindsOfInput();
    replay.truncated = true;
    EXPECT_TRUE(ReplayFile::Decode(replay.Encode()).value().truncated);
    replay.truncated = false;
    EXPECT_FALSE(ReplayFile::Decode(replay.Encode()).value().truncated);
}

// A steady hand costs little: a long swipe of small even moves and taps.
TEST(ReplayFile, RepeatedMovesCostAFractionOfAByteEach) {
    ReplayFile replay;
    replay.lastTick = 4000;
    for (int64_t tick = 1; tick <= 2000; ++tick) {
        replay.events.push_back({tick, Kind::Move, 0, 320.0f, 200.0f + 2.0f * static_cast<float>(tick)});
    }
    EXPECT_LT(replay.Encode().size(), replay.events.size() / 4);
}

// The most a tick can compress to: a back key pressed on every tick, at
// the most the reader takes from so few bytes.
TEST(ReplayFile, TheMostCompressedRunStillReads) {
    ReplayFile replay;
    replay.lastTick = 1 << 20;
    for (int64_t tick = 1; tick <= replay.lastTick; ++tick) replay.events.push_back({tick, Kind::Back, 0, 0.0f, 0.0f});
    const ParseResult<ReplayFile> read = ReplayFile::Decode(replay.Encode());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().events.size(), replay.events.size());
}

std::string Damaged(std::string bytes, std::size_t at, char value) {
    bytes.at(at) = value;
    return bytes;
}

std::string NewerVersion(std::string bytes) { return Damaged(std::move(bytes), 3, 4); }

// Seed 0 takes one byte, so the scene is the 15th.
std::string SceneOutOfRange() {
    ReplayFile replay;
    replay.scene = 1;
    return Damaged(replay.Encode(), 14, 9);
}

// A header that claims a million events over five coded bytes.
std::string MoreEventsThanBytes() {
    std::string bytes = "SQR\x03";
    bytes += std::string(1 + 8 + 5, '\0');  // flags, hash; seed, scene, bird, magazine, last tick 0
    bytes += "\x80\x80\x40";                // 2^20 events
    bytes += "\x05" + std::string(5 + 4, '\0');
    return bytes;
}

struct Refusal {
    const char* name;
    std::string bytes;
    std::string message;
};

TEST(ReplayFile, RefusesWhatItCannotPlayWithAMessage) {
    const std::string good = AllKindsOfInput().Encode();
    const Refusal cases[] = {
        {"empty", "", "the replay is cut short"},
        {"magic only", good.substr(0, 3), "the replay is cut short"},
        {"cut in the header", good.substr(0, 10), "the replay is cut short"},
        {"cut in the events", good.substr(0, good.size() - 12), "the replay is cut short"},
        {"checksum missing a byte", good.substr(0, good.size() - 1), "the replay is cut short"},
        {"bytes added", good + "x", "the replay is damaged (bytes after its end)"},
        {"a byte of the events changed", Damaged(good, good.size() - 8, '\x55'),
         "the replay is damaged (its checksum does not match)"},
        {"the checksum changed", Damaged(good, good.size() - 1, '\x00'),
         "the replay is damaged (its checksum does not match)"},
        {"newer version", NewerVersion(good),
         "the replay was made by a newer version of the game (format 4; this one reads format 3)"},
        {"older version", Damaged(good, 3, 2),
         "the replay was made by an older version of the game (format 2; this one reads format 3)"},
        {"version 0", Damaged(good, 3, 0), "the replay is damaged (format 0)"},
        {"unknown flags", Damaged(good, 4, 6), "the replay is damaged (flags it does not know)"},
        {"no scene of the game", SceneOutOfRange(), "the replay is damaged (a value out of range)"},
        {"another file", "PNG\x89....", "the replay is not a replay file"},
        {"more events than bytes", MoreEventsThanBytes(),
         "the replay is damaged (more events than its bytes can hold)"},
    };
    for (const Refusal& row : cases) {
        const ParseResult<ReplayFile> read = ReplayFile::Decode(row.bytes);
        ASSERT_FALSE(read) << row.name;
        EXPECT_EQ(read.error(), row.message) << row.name;
    }
    EXPECT_EQ(ReplayFile::DecodeText("U1FS!").error(), "the replay text is not base64url");
}

TEST(ReplayFile, LoadsEitherFormAndNamesTheFileItRefuses) {
    engine::testing::TempDir dir;
    const ReplayFile replay = AllKindsOfInput();
    ASSERT_EQ(replay.Save(dir / "run.replay"), "");
    EXPECT_EQ(ReplayFile::Load(dir / "run.replay").value(), replay);
    std::ofstream(dir / "run.txt") << "  " << replay.EncodeText() << "\n";
    EXPECT_EQ(ReplayFile::Load(dir / "run.txt").value(), replay);
    std::ofstream(dir / "cut.replay") << replay.Encode().substr(0, 20);
    EXPECT_EQ(ReplayFile::Load(dir / "cut.replay").error(),
              (dir / "cut.replay").string() + ": the replay is cut short");
    EXPECT_EQ(ReplayFile::Load(dir / "none").error(), (dir / "none").string() + ": cannot open the file");
    EXPECT_NE(replay.Save(dir / "no-folder" / "run.replay"), "");
}

}  // namespace
}  // namespace app
