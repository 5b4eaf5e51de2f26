#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The URL-safe base64 alphabet ('-' and '_'), without padding: a replay's
// bytes as text that fits a link unescaped.
class Base64Url {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing when the text holds a character outside the alphabet or has a
    // length no encoding gives.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace app
