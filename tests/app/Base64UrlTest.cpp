#include "app/Base64Url.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

struct Encoding {
    std::string bytes;
    std::string text;
};

// Every tail length (0, 1 and 2 bytes over a group of three), and the two
// characters that differ from plain base64.
TEST(Base64Url, EncodesAndDecodesWithoutPadding) {
    const Encoding cases[] = {
        {"", ""},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg"},
        {std::string("\xfb\xff\xbf", 3), "-_-_"},
        {std::string("\0\0\0\0", 4), "AAAAAA"},
    };
    for (const Encoding& row : cases) {
        EXPECT_EQ(Base64Url::Encode(row.bytes), row.text);
        EXPECT_EQ(Base64Url::Decode(row.text), row.bytes) << row.text;
    }
}

TEST(Base64Url, RefusesTextNoEncodingGives) {
    const std::string cases[] = {
        "Zm9v=",  // padding
        "Zm+v",   // plain base64's alphabet
        "Zm9 v",  // a space inside
        "Zm9vY",  // one character alone after a group
        "Zh",     // bits left over that are not zero
    };
    for (const std::string& text : cases) EXPECT_EQ(Base64Url::Decode(text), std::nullopt) << text;
}

TEST(Base64Url, EveryByteValueComesBack) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
    EXPECT_EQ(Base64Url::Decode(Base64Url::Encode(bytes)), bytes);
}

}  // namespace
}  // namespace app
