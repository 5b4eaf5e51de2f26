#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Deeper than any file the game ships (about 15); the loaders walk
// documents recursively, so a deeper one is refused before they see it.
inline constexpr std::size_t kMaxDataDepth = 64;

// Parses the text of a data file. Anything wrong (syntax, a number beyond
// double range such as 1e400, nesting deeper than maxDepth) throws LoadError
// "<source>: <JSON path>: <problem>", never a JSON library exception.
nlohmann::json ParseDataJson(const std::string& text, const std::string& source, std::size_t maxDepth = kMaxDataDepth);

// ReadDataFile then ParseDataJson.
nlohmann::json ReadDataJson(const std::filesystem::path& file);

// A key as one token of a JSON path ("a/b" is "a~1b"), for messages.
std::string EscapePointerToken(const std::string& key);

}  // namespace engine
