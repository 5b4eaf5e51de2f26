#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace engine {

// A JSON integer that an int holds exactly (floats such as 3.0 are not).
inline bool IsInt32(const nlohmann::json& value) {
    constexpr auto kMax = std::numeric_limits<int>::max();
    constexpr auto kMin = std::numeric_limits<int>::min();
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
}

}  // namespace engine
