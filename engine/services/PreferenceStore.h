#pragma once

#include "engine/services/PreferenceRule.h"
#include "engine/services/SaveWriter.h"
#include "engine/services/SpareNodes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileLock;

// Integers by key, kept in one human-editable JSON object on disk. Reading a
// key never written gives the default. A file that cannot be read whole is
// moved aside with one warning and never overwritten in place; the keys it
// could read are kept. A key outside its rule reads as its first-start value.
//
// A symbolic link is followed to the file it names (the "resolved" file):
// every read, replace and move aside happens there and in its folder only.
// While the store lives it holds an advisory lock on "<resolved>.lock", so a
// second run on the same file is refused.
class PreferenceStore {
public:
    using LogFn = std::function<void(const std::string&)>;
    using Values = std::map<std::string, int, std::less<>>;

    // In memory only: Save() succeeds without writing anything.
    PreferenceStore() = default;
    // Throws PreferenceError naming the path when the file is not a regular
    // file (a folder, FIFO, device), its links loop, another run holds it,
    // its lock cannot be opened, its folder cannot be written, or it needs
    // moving aside and cannot be; then nothing of the player's is changed.
    explicit PreferenceStore(std::filesystem::path file, LogFn log = LogToStderr,
                             std::vector<PreferenceRule> rules = {});
    // Finishes the saves asked for, then lets the lock go.
    ~PreferenceStore();
    // Only before the first SaveLater: the writer thread works on this store.
    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    const Values& all() const { return values_; }
    // The path as given.
    const std::filesystem::path& file() const { return file_; }

    // Replaces the resolved file whole (temporary file in its folder, fsync,
    // rename), so a kill leaves either the old or the new file. On failure
    // returns false and logs the reason with every value not saved. Waits
    // for the disk: for an orderly exit, after the saves asked for in play.
    bool Save();
    // The same on a writer thread of the store's own, for saves in play: it
    // returns at once and allocates nothing once the keys are known. Saves
    // faster than the disk are coalesced; a save is durable once written,
    // and a failed one is logged with what was not saved.
    void SaveLater();
    // Starts SaveLater's writer thread now, where the store will stay, so
    // the first save in play does not pay for starting it.
    void PrepareSaves();
    // Returns once every SaveLater so far is written (or has failed).
    void WaitForSaves();
    // Why the last save failed; empty when it succeeded or none was made.
    // Read it after Save, when no save is under way.
    const std::string& saveError() const { return saveError_; }
    // "Key=value" for every value that differs from the file as last read or
    // saved, "Key (deleted)" for one removed since; empty when all are saved
    // and for a store in memory.
    std::vector<std::string> UnsavedValues() const;

    // Replaces the values with the file's; a missing file is an empty store.
    // Throws PreferenceError when the file needs moving aside and cannot be.
    void Load();

    // $XDG_DATA_HOME/<appFolder>/prefs.json, else $HOME/.local/share/<appFolder>/prefs.json;
    // throws PreferenceError when neither names a place.
    static std::filesystem::path DefaultPath(std::string_view appFolder);
    static void LogToStderr(const std::string& line);

private:
    void TakeLock();
    void ProbeFolder() const;
    // Throws PreferenceError when the file cannot be moved.
    void MoveAside(const std::string& reason, const std::string& outcome);
    void WarnOfDuplicates(const std::vector<std::string>& keys) const;
    // Gives every key outside its rule, or unreadable, its first-start value.
    void ApplyRules(const std::vector<std::string>& unreadable);
    // Writes the values and notes the outcome; either thread, one at a time.
    bool Write(const Values& values);
    std::vector<std::string> UnsavedOf(const Values& values) const;

    std::filesystem::path file_;
    std::filesystem::path resolved_;
    LogFn log_ = LogToStderr;
    std::vector<PreferenceRule> rules_;
    Values values_;
    SpareNodes spares_{SpareNodes::kTypicalKeys};
    Values saved_;  // what the file holds, as far as this store knows
    std::string saveError_;
    std::shared_ptr<FileLock> lock_;
    // Last, so the writer stops (having written what it was asked) before
    // anything it uses goes.
    struct Disk {
        std::mutex mutex;  // saved_, saveError_ and the file itself
        std::unique_ptr<SaveWriter> writer;
        bool noThreads = false;
    };
    std::unique_ptr<Disk> disk_ = std::make_unique<Disk>();
};

}  // namespace engine
