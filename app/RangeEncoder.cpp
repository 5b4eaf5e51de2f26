/*
 * Narrows an interval, from low_ to low_ + range_, with each bit and writes out its top bytes as
 * they settle. An addition to low_ can carry past 32 bits, so ShiftLow holds back one byte and the
 * 0xFF bytes after it until no carry can change them. Finish must come last: it flushes what is
 * held and moves the buffer away.
 */
#include "app/RangeEncoder.h"

namespace app {

void RangeEncoder::Bit(uint16_t& probability, unsigned bit) {
    const uint32_t bound = (range_ >> kProbabilityBits) * probability;
    if (bit == 0) {
        range_ = bound;
        probability = AfterZero(probability);
    } else {
        low_ += bound;
        range_ -= bound;
        probability = AfterOne(probability);
    }
    while (range_ < kTop) {
        range_ <<= 8;
        ShiftLow();
    }
}

void RangeEncoder::DirectBits(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        range_ >>= 1;
        if ((value >> i) & 1) low_ += range_;
        while (range_ < kTop) {
            range_ <<= 8;
            ShiftLow();
        }
    }
}

// A carry out of `low` reaches the bytes held back while they were all 0xFF.
void RangeEncoder::ShiftLow() {
    if (static_cast<uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
        // With 0x12, 0xFF held and low_ at 0x102000000, the carry of 1 writes 0x13, 0x00, and 0x02
        // becomes the new cache.
        const auto carry = static_cast<uint8_t>(low_ >> 32);
        uint8_t held = cache_;
        do {
            bytes_.push_back(static_cast<char>(static_cast<uint8_t>(held + carry)));
            held = 0xFF;
        } while (--cacheSize_ != 0);
        cache_ = static_cast<uint8_t>(static_cast<uint32_t>(low_) >> 24);
    }
    ++cacheSize_;
    low_ = (low_ & 0x00FFFFFFu) << 8;
}

std::string RangeEncoder::Finish() {
    for (int i = 0; i < 5; ++i) ShiftLow();
    return std::move(bytes_);
}

}  // namespace app
