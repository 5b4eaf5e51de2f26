#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace app {

// The reading half of RangeEncoder: the same probabilities, learning alike,
// give back the bits coded.
class RangeDecoder {
public:
    explicit RangeDecoder(std::string_view bytes);

    unsigned Bit(uint16_t& probability);
    uint32_t DirectBits(int count);
    // The bytes ran out: what was read past them is no coded bit.
    bool overrun() const { return overrun_; }
    // Every byte the encoder wrote has been read.
    bool atEnd() const { return next_ == bytes_.size(); }

private:
    uint8_t NextByte();
    void Normalize();

    std::string_view bytes_;
    std::size_t next_ = 0;
    uint32_t range_ = 0xFFFFFFFFu;
    uint32_t code_ = 0;
    bool overrun_ = false;
};

}  // namespace app
