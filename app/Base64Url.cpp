/*
 * Turns bytes into URL-safe text and back by passing them through a small bit buffer: 8 bits in
 * and 6 out to encode, the reverse to decode. Both directions share one alphabet, from which the
 * reverse table is built at compile time.
 */
#include "app/Base64Url.h"

#include <array>
#include <cstdint>

namespace app {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeValues() {
    std::array<int, 256> values{};
    values.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = int(i);
    return values;
}
constexpr std::array<int, 256> kValues = MakeValues();

}  // namespace

std::string Base64Url::Encode(std::string_view bytes) {
    std::string text;
    // The exact length, rounded up: 1 byte gives 2 characters, 2 give 3, 3 give 4.
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int bitCount = 0;
    for (const char byte : bytes) {
        // Bits already written drop off the top of the word; at most 12 are still waiting here.
        bits = (bits << 8) | static_cast<unsigned char>(byte);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            text.push_back(kAlphabet[(bits >> bitCount) & 0x3F]);
        }
    }
    // Pads the leftover bits with zeros on the right: "M" (01001101) gives T from 010011, then 01
    // becomes 010000, which is Q.
    if (bitCount > 0) text.push_back(kAlphabet[(bits << (6 - bitCount)) & 0x3F]);
    return text;
}

std::optional<std::string> Base64Url::Decode(std::string_view text) {
    // One character alone holds fewer than 8 bits: no byte string ends so.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int bitCount = 0;
    for (const char character : text) {
        const int value = kValues[static_cast<unsigned char>(character)];
        if (value == kNotInAlphabet) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // For "TQ", 19 and 16 make 1232, and shifting out the 4 spare bits gives 77, "M".
            bytes.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    // The leftover bits of the last character are zero in any encoding of ours.
    if ((bits & ((1u << bitCount) - 1)) != 0) return std::nullopt;
    return bytes;
}

}  // namespace app
