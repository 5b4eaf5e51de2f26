#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Program settings: a base JSON file with an optional user file deep-merged
// over it. Values are read by dotted path ("ads.gameId"); a missing value
// gives the fallback, a value of the wrong type is an error in the file.
class Settings {
public:
    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    // Throws LoadError naming the file (and the JSON path) for a bad file,
    // or for a user value whose type differs from the base value it replaces.
    static Settings Load(const std::filesystem::path& baseFile, const std::filesystem::path& userFile = {});

    // These throw LoadError when the value exists with another type.
    std::string GetString(std::string_view path, std::string fallback = {}) const;
    int GetInt(std::string_view path, int fallback = 0) const;
    bool GetBool(std::string_view path, bool fallback = false) const;
    double GetNumber(std::string_view path, double fallback = 0.0) const;

    // Null when any part of the path is missing; "" is the whole document.
    const nlohmann::json* Find(std::string_view path) const;
    // Creates the objects along the path; replaces whatever was there.
    void Set(std::string_view path, nlohmann::json value);

    const nlohmann::json& root() const { return *root_; }

private:
    [[noreturn]] void ThrowWrongType(std::string_view path, const nlohmann::json& value,
                                     std::string_view expected) const;

    // On the heap, so that readers of this header need only the JSON library's declarations.
    std::unique_ptr<nlohmann::json> root_;
    std::string origin_;  // the files the values came from, for messages
};

}  // namespace engine
