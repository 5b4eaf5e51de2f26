#include "app/ReplayEventCodec.h"

#include "app/RangeDecoder.h"
#include "app/RangeEncoder.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace app {

namespace {

using Kind = ReplayEvent::Kind;

constexpr float kSteps = 8.0f;  // eighths of a pixel
constexpr float kLargestSteps = 1 << 24;
constexpr int kFloatBits = 32;
// The pointer's own track among the fingers'.
constexpr int64_t kPointerKey = std::numeric_limits<int64_t>::min();

bool HasTouch(Kind kind) { return kind != Kind::Back && kind != Kind::Pointer; }
bool HasPosition(Kind kind) { return kind != Kind::Back; }
std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }

uint32_t ZigZag(int64_t value) {
    return static_cast<uint32_t>((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}
int64_t UnZigZag(uint32_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// A coordinate as a whole number of eighths, when it is one exactly (and not -0).
std::optional<int64_t> WholeSteps(float value) {
    const float steps = value * kSteps;
    const bool negativeZero = value == 0.0f && std::signbit(value);
    if (!(std::fabs(steps) < kLargestSteps) || steps != std::trunc(steps) || negativeZero) return std::nullopt;
    return static_cast<int64_t>(steps);
}

// A float's bits (std::bit_cast is not in every standard library the game builds with).
uint32_t BitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatOf(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A float's bits as a number that counts up with the float, so floats a few
// steps apart are numbers a few apart (-0 sits just below +0).
int64_t Ordered(float value) {
    const uint32_t bits = BitsOf(value);
    const int64_t magnitude = bits & 0x7FFFFFFFu;
    return (bits & 0x80000000u) ? -magnitude - 1 : magnitude;
}

float UnOrdered(int64_t ordered) {
    return FloatOf(ordered >= 0 ? static_cast<uint32_t>(ordered) : 0x80000000u | static_cast<uint32_t>(-(ordered + 1)));
}

// Misses this far off are coded whole: their zig-zag would not fit.
constexpr int64_t kFarthestMiss = int64_t{1} << 31;

float& Coordinate(ReplayEvent& event, std::size_t axis) { return axis == 0 ? event.x : event.y; }
float Coordinate(const ReplayEvent& event, std::size_t axis) { return axis == 0 ? event.x : event.y; }

}  // namespace

ReplayEventCodec::ReplayEventCodec() {
    for (auto& tree : kindTrees_) tree.fill(RangeEncoder::kEvenOdds);
    for (auto& odds : wholeOdds_) odds.fill(RangeEncoder::kEvenOdds);
    for (auto& odds : nearOdds_) odds.fill(RangeEncoder::kEvenOdds);
}

ReplayEventCodec::Track& ReplayEventCodec::TrackOf(const ReplayEvent& event) {
    return tracks_[HasTouch(event.kind) ? event.fingerId : kPointerKey];
}

int64_t ReplayEventCodec::Guess(const Track& track, Kind kind, std::size_t axis) const {
    if (kind == Kind::Down) return track.lastDown[axis];
    if (kind == Kind::Move) return track.at[axis] + track.lastMove[axis];
    return track.at[axis];
}

// Guessed in floats as the game's own swipes add up; a guess that is not
// finite (whose bits may differ between builds) is 0.
float ReplayEventCodec::GuessValue(const Track& track, Kind kind, std::size_t axis) {
    float guess = track.atValue[axis];
    if (kind == Kind::Down) guess = track.lastDownValue[axis];
    if (kind == Kind::Move && !track.justDown) guess = track.atValue[axis] + track.lastMoveValue[axis];
    return std::isfinite(guess) ? guess : 0.0f;
}

void ReplayEventCodec::Learn(Track& track, Kind kind, const Steps& steps, const ReplayEvent& event) {
    for (std::size_t axis = 0; axis < kAxes; ++axis) {
        const float value = Coordinate(event, axis);
        if (kind == Kind::Move) {
            track.lastMove[axis] = steps[axis] - track.at[axis];
            track.lastMoveValue[axis] = value - track.atValue[axis];
        }
        if (kind == Kind::Down) {
            track.lastDown[axis] = steps[axis];
            track.lastDownValue[axis] = value;
        }
        track.at[axis] = steps[axis];
        track.atValue[axis] = value;
    }
    track.justDown = kind == Kind::Down;
}

std::size_t ReplayEventCodec::FractionSlot(const Track& track, Kind kind) {
    return kind == Kind::Move && track.justDown ? ReplayEvent::kKinds : Index(kind);
}

void ReplayEventCodec::WriteFraction(RangeEncoder& out, float value, std::size_t slot, float guess, std::size_t axis) {
    const int64_t miss = Ordered(value) - Ordered(guess);
    const bool near = miss > -kFarthestMiss && miss < kFarthestMiss;
    out.Bit(nearOdds_[slot][axis], near ? 0 : 1);
    if (near) {
        fractionMisses_[slot][axis].Encode(out, ZigZag(miss));
    } else {
        out.DirectBits(BitsOf(value), kFloatBits);
    }
}

float ReplayEventCodec::ReadFraction(RangeDecoder& in, std::size_t slot, float guess, std::size_t axis) {
    if (in.Bit(nearOdds_[slot][axis])) return FloatOf(in.DirectBits(kFloatBits));
    const int64_t ordered = Ordered(guess) + UnZigZag(fractionMisses_[slot][axis].Decode(in));
    // A damaged stream may miss past the floats; its checksum fails first.
    return ordered >= -kFarthestMiss && ordered < kFarthestMiss ? UnOrdered(ordered) : 0.0f;
}

void ReplayEventCodec::WriteKind(RangeEncoder& out, Kind kind) {
    auto& tree = kindTrees_[Index(lastKind_)];
    unsigned node = 1;
    for (int i = kKindBits - 1; i >= 0; --i) {
        const unsigned bit = (static_cast<unsigned>(kind) >> i) & 1;
        out.Bit(tree[node], bit);
        node = (node << 1) | bit;
    }
}

Kind ReplayEventCodec::ReadKind(RangeDecoder& in) {
    auto& tree = kindTrees_[Index(lastKind_)];
    unsigned node = 1;
    for (int i = 0; i < kKindBits; ++i) node = (node << 1) | in.Bit(tree[node]);
    const unsigned kind = node - (1u << kKindBits);
    // A damaged stream may name a kind there is none of; its checksum fails first.
    return kind < ReplayEvent::kKinds ? static_cast<Kind>(kind) : Kind::Back;
}

void ReplayEventCodec::Write(RangeEncoder& out, const ReplayEvent& event, int64_t previousTick) {
    tickSteps_[Index(lastKind_)].Encode(out, static_cast<uint32_t>(event.tick - previousTick));
    WriteKind(out, event.kind);
    lastKind_ = event.kind;
    if (HasTouch(event.kind)) fingers_[Index(event.kind)].Encode(out, ZigZag(event.fingerId));
    if (!HasPosition(event.kind)) return;
    Track& track = TrackOf(event);
    Steps steps = track.at;
    for (std::size_t axis = 0; axis < kAxes; ++axis) {
        const float value = Coordinate(event, axis);
        const std::optional<int64_t> whole = WholeSteps(value);
        out.Bit(wholeOdds_[Index(event.kind)][axis], whole ? 0 : 1);
        if (!whole) {
            WriteFraction(out, value, FractionSlot(track, event.kind), GuessValue(track, event.kind, axis), axis);
            continue;
        }
        misses_[Index(event.kind)][axis].Encode(out, ZigZag(*whole - Guess(track, event.kind, axis)));
        steps[axis] = *whole;
    }
    Learn(track, event.kind, steps, event);
}

void ReplayEventCodec::Read(RangeDecoder& in, ReplayEvent& event, int64_t previousTick) {
    event.tick = previousTick + tickSteps_[Index(lastKind_)].Decode(in);
    event.kind = ReadKind(in);
    lastKind_ = event.kind;
    event.fingerId = HasTouch(event.kind) ? static_cast<int32_t>(UnZigZag(fingers_[Index(event.kind)].Decode(in))) : 0;
    event.x = event.y = 0.0f;
    if (!HasPosition(event.kind)) return;
    Track& track = TrackOf(event);
    Steps steps = track.at;
    for (std::size_t axis = 0; axis < kAxes; ++axis) {
        if (in.Bit(wholeOdds_[Index(event.kind)][axis])) {
            Coordinate(event, axis) =
                ReadFraction(in, FractionSlot(track, event.kind), GuessValue(track, event.kind, axis), axis);
            continue;
        }
        steps[axis] = Guess(track, event.kind, axis) + UnZigZag(misses_[Index(event.kind)][axis].Decode(in));
        Coordinate(event, axis) = static_cast<float>(steps[axis]) / kSteps;
    }
    Learn(track, event.kind, steps, event);
}

}  // namespace app
