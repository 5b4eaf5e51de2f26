#pragma once

#include <cstdint>
#include <string>

namespace app {

// An adaptive binary range coder's writing half: each bit is coded with a
// probability (of a 0, in 1/4096ths) that learns from the bits it has seen,
// so bits that are nearly always alike cost a small fraction of a bit.
class RangeEncoder {
public:
    static constexpr int kProbabilityBits = 12;
    static constexpr uint32_t kProbabilityTotal = 1u << kProbabilityBits;
    static constexpr uint16_t kEvenOdds = 1 << (kProbabilityBits - 1);
    // How fast the odds follow the bits: by 1/8 of the way each time.
    static constexpr int kAdaptShift = 3;
    // The range is kept above this, a byte's worth of precision to spare.
    static constexpr uint32_t kTop = 1u << 24;

    // The odds after a 0 or a 1; the decoder learns by the same steps.
    static constexpr uint16_t AfterZero(uint16_t probability) {
        return static_cast<uint16_t>(probability + ((kProbabilityTotal - probability) >> kAdaptShift));
    }
    static constexpr uint16_t AfterOne(uint16_t probability) {
        return static_cast<uint16_t>(probability - (probability >> kAdaptShift));
    }

    void Bit(uint16_t& probability, unsigned bit);
    // Bits with even odds, the highest first.
    void DirectBits(uint32_t value, int count);
    // The coded bytes; the encoder is spent.
    std::string Finish();

private:
    void ShiftLow();

    uint64_t low_ = 0;
    uint32_t range_ = 0xFFFFFFFFu;
    uint8_t cache_ = 0;
    uint64_t cacheSize_ = 1;
    std::string bytes_;
};

}  // namespace app
