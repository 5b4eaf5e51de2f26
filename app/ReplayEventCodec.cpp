#include "app/ReplayEventCodec.h"

#include "app/RangeDecoder.h"
#include "app/RangeEncoder.h"

#include <algorithm>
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
// The pointer's and the back key's tracks among the fingers'.
constexpr int64_t kPointerKey = std::numeric_limits<int64_t>::min();
constexpr int64_t kBackKey = kPointerKey + 1;
// Misses this far off are coded whole: their zig-zag would not fit.
constexpr int64_t kFarthestMiss = int64_t{1} << 31;
constexpr int64_t kMiddleSteps = 540 * 8;
// A finger's downs are guessed at a mean that leans this much towards each new one.
constexpr int64_t kDownMeanWeight = 4;

bool HasPosition(Kind kind) { return kind != Kind::Back; }
std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }

uint32_t ZigZag(int64_t value) {
    return static_cast<uint32_t>((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}
int64_t UnZigZag(uint32_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// A value of `bits` bits, the highest first, down a tree of odds.
template <std::size_t N> void WriteTree(RangeEncoder& out, std::array<uint16_t, N>& tree, int bits, unsigned value) {
    unsigned node = 1;
    for (int i = bits - 1; i >= 0; --i) {
        const unsigned bit = (value >> i) & 1;
        out.Bit(tree[node], bit);
        node = (node << 1) | bit;
    }
}

template <std::size_t N> unsigned ReadTree(RangeDecoder& in, std::array<uint16_t, N>& tree, int bits) {
    unsigned node = 1;
    for (int i = 0; i < bits; ++i) node = (node << 1) | in.Bit(tree[node]);
    return node - (1u << bits);
}

// num / den to the nearest whole number (halves up), den > 0.
int64_t RoundedQuotient(int64_t num, int64_t den) {
    const int64_t twice = 2 * num + den;
    const int64_t quotient = twice / (2 * den);
    return twice % (2 * den) < 0 ? quotient - 1 : quotient;
}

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

float& Coordinate(ReplayEvent& event, std::size_t axis) { return axis == 0 ? event.x : event.y; }
float Coordinate(const ReplayEvent& event, std::size_t axis) { return axis == 0 ? event.x : event.y; }

}  // namespace

void ReplayEventCodec::LineFit::Restart(const Steps& at) {
    points = 0;
    sumP = sumJP = Steps{};
    Add(at);
}

void ReplayEventCodec::LineFit::Add(const Steps& at) {
    for (std::size_t axis = 0; axis < kAxes; ++axis) {
        sumP[axis] += at[axis];
        sumJP[axis] += points * at[axis];
    }
    ++points;
}

// The least-squares line's point after the last, to the nearest eighth,
// and how near the line passes to that eighth's edge; at least two points.
ReplayEventCodec::Prediction ReplayEventCodec::LineFit::Next(std::size_t axis) const {
    const int64_t n = points;
    const int64_t sumJ = n * (n - 1) / 2;
    const int64_t sumJJ = (n - 1) * n * (2 * n - 1) / 6;
    const int64_t spread = n * sumJJ - sumJ * sumJ;
    const int64_t slope = n * sumJP[axis] - sumJ * sumP[axis];
    const int64_t numerator = sumP[axis] * spread + slope * (n * n - sumJ);
    const int64_t denominator = n * spread;
    const int64_t guess = RoundedQuotient(numerator, denominator);
    const int64_t off = numerator - guess * denominator;  // within half an eighth either way
    const auto edge =
        static_cast<std::size_t>(std::abs(2 * off) * static_cast<int64_t>(kEdgeSlots) / (denominator + 1));
    return {guess, kLineSlot + edge, off < 0};
}

ReplayEventCodec::ReplayEventCodec() {
    for (auto& tree : sourceTrees_) tree.fill(RangeEncoder::kEvenOdds);
    for (auto& odds : sameFingerOdds_) odds.fill(RangeEncoder::kEvenOdds);
    for (auto& tree : touchKindTrees_) tree.fill(RangeEncoder::kEvenOdds);
    for (auto& odds : wholeOdds_) odds.fill(RangeEncoder::kEvenOdds);
    for (auto& odds : nearOdds_) odds.fill(RangeEncoder::kEvenOdds);
}

ReplayEventCodec::Source ReplayEventCodec::SourceOf(Kind kind) {
    if (kind == Kind::Back) return Source::Back;
    return kind == Kind::Pointer ? Source::Pointer : Source::Touch;
}

int64_t ReplayEventCodec::KeyOf(Source source, int32_t fingerId) {
    if (source == Source::Touch) return fingerId;
    return source == Source::Pointer ? kPointerKey : kBackKey;
}

std::size_t ReplayEventCodec::NextState(std::size_t state, Kind kind) {
    if (kind == Kind::Down) return 1;
    if (kind == Kind::Move && state > 0) return std::min(state + 1, kStrokeStates - 1);
    return kind == Kind::Move ? state : 0;
}

void ReplayEventCodec::WriteSource(RangeEncoder& out, const ReplayEvent& event, bool sameTick) {
    const Source source = SourceOf(event.kind);
    WriteTree(out, sourceTrees_[static_cast<std::size_t>(lastSource_)], kSourceBits, static_cast<unsigned>(source));
    lastSource_ = source;
    if (source != Source::Touch) return;
    const bool same = touched_ && event.fingerId == lastFinger_;
    if (touched_) out.Bit(SameFingerOdds(sameTick), same ? 0 : 1);
    if (!same) fingers_.Encode(out, ZigZag(event.fingerId));
    touched_ = true;
    lastFinger_ = event.fingerId;
}

ReplayEventCodec::Source ReplayEventCodec::ReadSource(RangeDecoder& in, ReplayEvent& event, bool sameTick) {
    const unsigned read = ReadTree(in, sourceTrees_[static_cast<std::size_t>(lastSource_)], kSourceBits);
    // A damaged stream may name a source there is none of; its checksum fails first.
    const Source source = read < kSources ? static_cast<Source>(read) : Source::Back;
    lastSource_ = source;
    event.fingerId = 0;
    if (source != Source::Touch) return source;
    const bool same = touched_ && !in.Bit(SameFingerOdds(sameTick));
    event.fingerId = same ? lastFinger_ : static_cast<int32_t>(UnZigZag(fingers_.Decode(in)));
    touched_ = true;
    lastFinger_ = event.fingerId;
    return source;
}

// A finger that moves once a tick is seldom the next event in the same tick.
uint16_t& ReplayEventCodec::SameFingerOdds(bool sameTick) {
    return sameFingerOdds_[std::min<std::size_t>(tracks_[lastFinger_].state, 2)][sameTick ? 1 : 0];
}

void ReplayEventCodec::WriteTouchKind(RangeEncoder& out, const Track& track, Kind kind) {
    WriteTree(out, touchKindTrees_[track.state], kTouchKindBits, static_cast<unsigned>(kind));
}

Kind ReplayEventCodec::ReadTouchKind(RangeDecoder& in, const Track& track) {
    return static_cast<Kind>(ReadTree(in, touchKindTrees_[track.state], kTouchKindBits));
}

// By the last event's kind, and whether a finger is down (it moves on most ticks).
NumberModel& ReplayEventCodec::TickModel() { return tickSteps_[Index(lastKind_)][fingersDown_ > 0 ? 1 : 0]; }

ReplayEventCodec::Prediction ReplayEventCodec::Predict(const Track& track, Kind kind, std::size_t axis) {
    if (kind == Kind::Down) return {track.downMean[axis], Index(kind), false};
    if (kind != Kind::Move) return {track.at[axis], Index(kind) + kMoveSlots - 1, false};
    // A swipe from the screen's lower half mostly goes up, from the upper half down.
    if (track.justDown) return {track.at[axis], kFirstMoveSlot + (track.at[1] < kMiddleSteps ? 1 : 0), false};
    if (track.line.points >= 3) return track.line.Next(axis);
    return {track.at[axis] + track.lastMove[axis], kStepSlot, false};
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
    if (kind == Kind::Down) track.line.Restart(steps);
    if (kind == Kind::Move) {
        if (track.line.points == 0 || track.line.points >= LineFit::kMostPoints) track.line.Restart(track.at);
        track.line.Add(steps);
    }
    for (std::size_t axis = 0; axis < kAxes; ++axis) {
        const float value = Coordinate(event, axis);
        if (kind == Kind::Move) {
            track.lastMove[axis] = steps[axis] - track.at[axis];
            track.lastMoveValue[axis] = value - track.atValue[axis];
        }
        if (kind == Kind::Down) {
            track.downMean[axis] += track.downs == 0 ? steps[axis] - track.downMean[axis]
                                                     : (steps[axis] - track.downMean[axis]) / kDownMeanWeight;
            track.lastDownValue[axis] = value;
        }
        track.at[axis] = steps[axis];
        track.atValue[axis] = value;
    }
    track.justDown = kind == Kind::Down;
    if (kind == Kind::Down) ++track.downs;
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

void ReplayEventCodec::WritePosition(RangeEncoder& out, Track& track, const ReplayEvent& event) {
    Steps steps = track.at;
    for (std::size_t axis = 0; axis < kAxes; ++axis) {
        const float value = Coordinate(event, axis);
        const std::optional<int64_t> whole = WholeSteps(value);
        out.Bit(wholeOdds_[Index(event.kind)][axis], whole ? 0 : 1);
        if (!whole) {
            WriteFraction(out, value, FractionSlot(track, event.kind), GuessValue(track, event.kind, axis), axis);
            continue;
        }
        const Prediction guess = Predict(track, event.kind, axis);
        const int64_t miss = *whole - guess.at;
        misses_[guess.slot][axis].Encode(out, ZigZag(guess.flipped ? -miss : miss));
        steps[axis] = *whole;
    }
    Learn(track, event.kind, steps, event);
}

void ReplayEventCodec::ReadPosition(RangeDecoder& in, Track& track, ReplayEvent& event) {
    Steps steps = track.at;
    for (std::size_t axis = 0; axis < kAxes; ++axis) {
        if (in.Bit(wholeOdds_[Index(event.kind)][axis])) {
            Coordinate(event, axis) =
                ReadFraction(in, FractionSlot(track, event.kind), GuessValue(track, event.kind, axis), axis);
            continue;
        }
        const Prediction guess = Predict(track, event.kind, axis);
        const int64_t miss = UnZigZag(misses_[guess.slot][axis].Decode(in));
        const int64_t read = guess.at + (guess.flipped ? -miss : miss);
        // Only a made-up stream with a good checksum lands off the grid the
        // writer codes whole; kept on it, the line's sums cannot overflow.
        steps[axis] = std::abs(read) < static_cast<int64_t>(kLargestSteps) ? read : 0;
        Coordinate(event, axis) = static_cast<float>(steps[axis]) / kSteps;
    }
    Learn(track, event.kind, steps, event);
}

void ReplayEventCodec::Write(RangeEncoder& out, const ReplayEvent& event, int64_t previousTick) {
    const int64_t ticks = event.tick - previousTick;
    TickModel().Encode(out, static_cast<uint32_t>(ticks));
    WriteSource(out, event, ticks == 0);
    Track& track = tracks_[KeyOf(SourceOf(event.kind), event.fingerId)];
    if (SourceOf(event.kind) == Source::Touch) WriteTouchKind(out, track, event.kind);
    if (HasPosition(event.kind)) WritePosition(out, track, event);
    Passed(track, event);
}

void ReplayEventCodec::Read(RangeDecoder& in, ReplayEvent& event, int64_t previousTick) {
    const uint32_t ticks = TickModel().Decode(in);
    event.tick = previousTick + ticks;
    const Source source = ReadSource(in, event, ticks == 0);
    Track& track = tracks_[KeyOf(source, event.fingerId)];
    event.kind = source == Source::Touch     ? ReadTouchKind(in, track)
                 : source == Source::Pointer ? Kind::Pointer
                                             : Kind::Back;
    event.x = event.y = 0.0f;
    if (HasPosition(event.kind)) ReadPosition(in, track, event);
    Passed(track, event);
}

void ReplayEventCodec::Passed(Track& track, const ReplayEvent& event) {
    const std::size_t state = NextState(track.state, event.kind);
    if (SourceOf(event.kind) == Source::Touch) fingersDown_ += (state > 0 ? 1 : 0) - (track.state > 0 ? 1 : 0);
    track.state = state;
    lastKind_ = event.kind;
}

}  // namespace app
