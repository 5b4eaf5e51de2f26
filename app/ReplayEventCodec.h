#pragma once

#include "app/NumberModel.h"
#include "app/ReplayEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace app {

class RangeDecoder;
class RangeEncoder;

// Codes a replay's events one after another through a range coder, each
// field with odds learnt from the events before it: the ticks since the
// last event and the kind, both by the last event's kind; the finger by the
// kind; each coordinate, in eighths of a pixel, as its miss from a guess (a
// finger goes down where it last went down, moves on as it last moved, and
// lifts where it is). A coordinate that is no whole eighth is coded as its
// miss, in float steps, from the same guess made in floats (a person's
// swipe moves on by a steady fractional step), or whole when far off.
// The writing and the reading codec make the same guesses from the same
// events, so one codec reads what another of its kind wrote.
class ReplayEventCodec {
public:
    ReplayEventCodec();

    void Write(RangeEncoder& out, const ReplayEvent& event, int64_t previousTick);
    void Read(RangeDecoder& in, ReplayEvent& event, int64_t previousTick);

private:
    static constexpr std::size_t kAxes = 2;
    using Steps = std::array<int64_t, kAxes>;

    using Values = std::array<float, kAxes>;

    // What the guesses come from, per finger (and the pointer), in eighths
    // and in the coordinates as they were.
    struct Track {
        Steps at{};
        Steps lastMove{};
        Steps lastDown{};
        Values atValue{};
        Values lastMoveValue{};
        Values lastDownValue{};
        bool justDown = false;  // its next move starts a swipe
    };

    Track& TrackOf(const ReplayEvent& event);
    int64_t Guess(const Track& track, ReplayEvent::Kind kind, std::size_t axis) const;
    static float GuessValue(const Track& track, ReplayEvent::Kind kind, std::size_t axis);
    static void Learn(Track& track, ReplayEvent::Kind kind, const Steps& steps, const ReplayEvent& event);
    void WriteFraction(RangeEncoder& out, float value, std::size_t slot, float guess, std::size_t axis);
    float ReadFraction(RangeDecoder& in, std::size_t slot, float guess, std::size_t axis);
    static std::size_t FractionSlot(const Track& track, ReplayEvent::Kind kind);
    void WriteKind(RangeEncoder& out, ReplayEvent::Kind kind);
    ReplayEvent::Kind ReadKind(RangeDecoder& in);

    static constexpr int kKindBits = 3;
    ReplayEvent::Kind lastKind_ = ReplayEvent::Kind::Back;
    std::array<NumberModel, ReplayEvent::kKinds> tickSteps_;
    std::array<std::array<uint16_t, 1 << kKindBits>, ReplayEvent::kKinds> kindTrees_;
    std::array<NumberModel, ReplayEvent::kKinds> fingers_;
    std::array<std::array<uint16_t, kAxes>, ReplayEvent::kKinds> wholeOdds_;
    std::array<std::array<NumberModel, kAxes>, ReplayEvent::kKinds> misses_;
    // By kind, and a swipe's first move on its own.
    static constexpr std::size_t kFractionSlots = ReplayEvent::kKinds + 1;
    std::array<std::array<uint16_t, kAxes>, kFractionSlots> nearOdds_;
    std::array<std::array<NumberModel, kAxes>, kFractionSlots> fractionMisses_;
    std::map<int64_t, Track> tracks_;
};

}  // namespace app
