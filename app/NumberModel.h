#pragma once

#include "app/RangeEncoder.h"

#include <array>
#include <cstdint>

namespace app {

class RangeDecoder;

// Codes whole numbers of 0 to 2^32 - 1 through a range coder, learning
// which sizes come up: the number's bit length (0 for 0) through a bit tree,
// then the bits below its highest, each position with odds of its own.
// Numbers that keep coming up alike cost well under a byte.
class NumberModel {
public:
    NumberModel();

    void Encode(RangeEncoder& out, uint32_t value);
    uint32_t Decode(RangeDecoder& in);

private:
    static constexpr int kLengthBits = 6;  // bit lengths 0 to 32 in a tree of 64
    static constexpr int kLengths = 33;

    std::array<uint16_t, 1 << kLengthBits> lengthTree_;
    std::array<std::array<uint16_t, 32>, kLengths> lowerBits_;
};

}  // namespace app
