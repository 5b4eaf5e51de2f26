/*
 * Codes a number as its bit length and then the bits below its highest one. Encode and Decode
 * visit the same odds in the same order, so a stream must be read by a model with the same history
 * as the one that wrote it.
 */
#include "app/NumberModel.h"

#include "app/RangeDecoder.h"

#include <bit>

namespace app {

NumberModel::NumberModel() {
    lengthTree_.fill(RangeEncoder::kEvenOdds);
    for (auto& odds : lowerBits_) odds.fill(RangeEncoder::kEvenOdds);
}

void NumberModel::Encode(RangeEncoder& out, uint32_t value) {
    const auto length = static_cast<unsigned>(std::bit_width(value));
    unsigned node = 1;
    for (int i = kLengthBits - 1; i >= 0; --i) {
        const unsigned bit = (length >> i) & 1;
        out.Bit(lengthTree_[node], bit);
        node = (node << 1) | bit;
    }
    auto& odds = lowerBits_[length];
    // The highest bit is implied by the length: 13 is 1101, so length 4 is followed by 1, 0, 1.
    // Lengths 0 and 1 need nothing more.
    for (unsigned i = length > 1 ? length - 1 : 0; i-- > 0;) out.Bit(odds[i], (value >> i) & 1);
}

uint32_t NumberModel::Decode(RangeDecoder& in) {
    unsigned node = 1;
    for (int i = 0; i < kLengthBits; ++i) node = (node << 1) | in.Bit(lengthTree_[node]);
    // Six bits from node 1 end at 64 to 127; node 68 means length 4.
    const unsigned named = node - (1u << kLengthBits);
    // A damaged stream may name a length no number has; it reads as the longest.
    const unsigned length = named < kLengths ? named : kLengths - 1;
    if (length == 0) return 0;
    auto& odds = lowerBits_[length];
    uint32_t value = 1;
    for (unsigned i = length - 1; i-- > 0;) value = (value << 1) | in.Bit(odds[i]);
    return value;
}

}  // namespace app
