/*
 * Turns range-coded bytes back into bits by keeping code_, the coded value's offset within the
 * current interval, below range_. A bit is found by which side of a split code_ falls on, and
 * Normalize then pulls in bytes until the range is wide enough again. Calls must mirror the
 * encoder's in order and bit count, with the same starting probabilities.
 */
#include "app/RangeDecoder.h"

#include "app/RangeEncoder.h"

namespace app {

RangeDecoder::RangeDecoder(std::string_view bytes) : bytes_(bytes) {
    // Five bytes, though code_ holds four: the encoder's first byte is its initial zero cache,
    // which is shifted out here.
    for (int i = 0; i < 5; ++i) code_ = (code_ << 8) | NextByte();
}

uint8_t RangeDecoder::NextByte() {
    if (next_ >= bytes_.size()) {
        overrun_ = true;
        return 0;
    }
    return static_cast<uint8_t>(bytes_[next_++]);
}

void RangeDecoder::Normalize() {
    while (range_ < RangeEncoder::kTop) {
        range_ <<= 8;
        code_ = (code_ << 8) | NextByte();
    }
}

unsigned RangeDecoder::Bit(uint16_t& probability) {
    const uint32_t bound = (range_ >> RangeEncoder::kProbabilityBits) * probability;
    unsigned bit = 0;
    if (code_ < bound) {
        range_ = bound;
        probability = RangeEncoder::AfterZero(probability);
    } else {
        code_ -= bound;
        range_ -= bound;
        probability = RangeEncoder::AfterOne(probability);
        bit = 1;
    }
    Normalize();
    return bit;
}

uint32_t RangeDecoder::DirectBits(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        range_ >>= 1;
        const unsigned bit = code_ >= range_ ? 1 : 0;
        if (bit) code_ -= range_;
        value = (value << 1) | bit;
        Normalize();
    }
    return value;
}

}  // namespace app
