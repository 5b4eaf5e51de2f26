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
    static constexpr uint16_t kEvenOdds = 1 << (kProbabilityBits - 1);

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
