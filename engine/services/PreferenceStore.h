#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Integers by key, kept in one human-editable JSON object on disk. Reading a
// key never written gives the default. A file that cannot be used is moved
// aside with one warning and never overwritten in place.
class PreferenceStore {
public:
    using LogFn = std::function<void(const std::string&)>;
    using Values = std::map<std::string, int, std::less<>>;

    // In memory only: Save() succeeds without writing anything.
    PreferenceStore() = default;
    explicit PreferenceStore(std::filesystem::path file, LogFn log = LogToStderr);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    const Values& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // Replaces the file whole (temporary file, fsync, rename), so a crash
    // leaves either the old or the new file. False, and logged, on failure.
    bool Save();
    // Replaces the values with the file's; a missing file is an empty store.
    void Load();

    // $XDG_DATA_HOME/<appFolder>/prefs.json, else $HOME/.local/share/<appFolder>/prefs.json.
    static std::filesystem::path DefaultPath(std::string_view appFolder);
    static void LogToStderr(const std::string& line);

private:
    void MoveAside(const std::string& reason);

    std::filesystem::path file_;
    LogFn log_ = LogToStderr;
    Values values_;
};

}  // namespace engine
