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
// field with odds learnt from the events before it. Every event belongs to
// a source (a finger, the pointer or the back key) with a track of its own,
// so two hands at once do not spoil each other's guesses: first the ticks
// since the last event (by its kind and whether a finger is down), then the
// source (a touch: its finger, most often the last touch's), then a touch's
// kind by where its stroke is (up, just down, moved so often), then the
// position. Each coordinate, in eighths of a pixel, is coded as its miss
// from a guess: a finger goes down near where it mostly went down, makes its
// first move at its touch, then moves on along the straight line that fits
// its stroke so far, and lifts where it is. A coordinate that is no whole
// eighth is coded as its miss, in float steps, from the same guess made in
// floats (a person's swipe moves on by a steady fractional step), or whole
// when far off. The writing and the reading codec make the same guesses from
// the same events, so one codec reads what another of its kind wrote.
class ReplayEventCodec {
public:
    ReplayEventCodec();

    void Write(RangeEncoder& out, const ReplayEvent& event, int64_t previousTick);
    void Read(RangeDecoder& in, ReplayEvent& event, int64_t previousTick);

private:
    static constexpr std::size_t kAxes = 2;
    using Steps = std::array<int64_t, kAxes>;
    using Values = std::array<float, kAxes>;

    enum class Source : uint8_t { Touch, Pointer, Back };
    static constexpr std::size_t kSources = 3;

    // Where a stroke is: up, just down, or moved 1 to kMostCounted times.
    static constexpr int kMostCounted = 14;
    static constexpr std::size_t kStrokeStates = kMostCounted + 2;

    // A coordinate's guess in eighths, the odds its miss is coded with, and
    // whether the miss is coded turned round (so that a miss towards the
    // side the guess leans to is always the same sign).
    struct Prediction {
        int64_t at = 0;
        std::size_t slot = 0;
        bool flipped = false;
    };

    // Where a coordinate's misses are coded: by kind; a move by what its
    // guess comes from.
    static constexpr std::size_t kFirstMoveSlot = 1;  // two: by the screen's half
    static constexpr std::size_t kStepSlot = 3;
    static constexpr std::size_t kLineSlot = 4;
    static constexpr std::size_t kEdgeSlots = 4;
    static constexpr std::size_t kMoveSlots = 3 + kEdgeSlots;
    static constexpr std::size_t kMissSlots = ReplayEvent::kKinds + kMoveSlots - 1;

    // A straight line through a stroke's last positions in eighths, as sums
    // of its points (j, p): j counts from the line's first point.
    struct LineFit {
        static constexpr int64_t kMostPoints = 16;  // keeps the sums well inside 64 bits
        int64_t points = 0;
        Steps sumP{};
        Steps sumJP{};

        void Restart(const Steps& at);
        void Add(const Steps& at);
        Prediction Next(std::size_t axis) const;
    };

    // What the guesses come from, per source, in eighths and in the
    // coordinates as they were.
    struct Track {
        std::size_t state = 0;  // a StrokeState
        Steps at{};
        Steps lastMove{};
        Steps downMean{};
        int64_t downs = 0;
        LineFit line;
        Values atValue{};
        Values lastMoveValue{};
        Values lastDownValue{};
        bool justDown = false;  // its next move starts a swipe
    };

    static int64_t KeyOf(Source source, int32_t fingerId);
    static Source SourceOf(ReplayEvent::Kind kind);
    static std::size_t NextState(std::size_t state, ReplayEvent::Kind kind);
    void Passed(Track& track, const ReplayEvent& event);

    void WriteSource(RangeEncoder& out, const ReplayEvent& event, bool sameTick);
    Source ReadSource(RangeDecoder& in, ReplayEvent& event, bool sameTick);
    uint16_t& SameFingerOdds(bool sameTick);
    void WriteTouchKind(RangeEncoder& out, const Track& track, ReplayEvent::Kind kind);
    ReplayEvent::Kind ReadTouchKind(RangeDecoder& in, const Track& track);
    NumberModel& TickModel();
    void WritePosition(RangeEncoder& out, Track& track, const ReplayEvent& event);
    void ReadPosition(RangeDecoder& in, Track& track, ReplayEvent& event);

    static Prediction Predict(const Track& track, ReplayEvent::Kind kind, std::size_t axis);
    static float GuessValue(const Track& track, ReplayEvent::Kind kind, std::size_t axis);
    static void Learn(Track& track, ReplayEvent::Kind kind, const Steps& steps, const ReplayEvent& event);
    void WriteFraction(RangeEncoder& out, float value, std::size_t slot, float guess, std::size_t axis);
    float ReadFraction(RangeDecoder& in, std::size_t slot, float guess, std::size_t axis);
    static std::size_t FractionSlot(const Track& track, ReplayEvent::Kind kind);

    static constexpr int kSourceBits = 2;
    static constexpr int kTouchKindBits = 2;  // Down, Move, Up, Cancel
    ReplayEvent::Kind lastKind_ = ReplayEvent::Kind::Back;
    int fingersDown_ = 0;
    Source lastSource_ = Source::Back;
    int32_t lastFinger_ = 0;
    bool touched_ = false;
    std::array<std::array<uint16_t, 1 << kSourceBits>, kSources> sourceTrees_;
    std::array<std::array<uint16_t, 2>, 3> sameFingerOdds_;
    NumberModel fingers_;
    std::array<std::array<uint16_t, 1 << kTouchKindBits>, kStrokeStates> touchKindTrees_;
    std::array<std::array<NumberModel, 2>, ReplayEvent::kKinds> tickSteps_;
    std::array<std::array<uint16_t, kAxes>, ReplayEvent::kKinds> wholeOdds_;
    std::array<std::array<NumberModel, kAxes>, kMissSlots> misses_;
    // By kind, and a swipe's first move on its own.
    static constexpr std::size_t kFractionSlots = ReplayEvent::kKinds + 1;
    std::array<std::array<uint16_t, kAxes>, kFractionSlots> nearOdds_;
    std::array<std::array<NumberModel, kAxes>, kFractionSlots> fractionMisses_;
    std::map<int64_t, Track> tracks_;
};

}  // namespace app
