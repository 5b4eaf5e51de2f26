#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// Numbers for the sprite names and texts a frame draws, so the page gets
// each string once: a string seen for the first time goes into `fresh`
// (each ended by a NUL) until the frame hands it over.
class StringIds {
public:
    int Id(std::string_view text);
    const std::string& fresh() const { return fresh_; }
    void ClearFresh() { fresh_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::unordered_map<std::string, int, Hash, std::equal_to<>> ids_;
    std::string fresh_;
};

}  // namespace platform
