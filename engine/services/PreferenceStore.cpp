#include "engine/services/PreferenceStore.h"

#include "engine/data/FileText.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileLock.h"
#include "engine/services/JsonInteger.h"
#include "engine/services/PreferenceError.h"
#include "engine/services/SaveWriter.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <set>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A file of integers by key is a few kilobytes; anything this big is not one.
constexpr std::size_t kMaxPreferenceBytes = std::size_t{1} << 20;
constexpr int kMaxLinkHops = 40;  // as the kernel allows

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Follows links at the path itself to the file they name; folders above it
// are left to the system.
fs::path ResolveLinks(const fs::path& file) {
    fs::path current = file;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            throw PreferenceError("preferences: cannot follow the link " + Quoted(current) + ": " + error.message());
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    throw PreferenceError("preferences: " + Quoted(file) + " leads through too many symbolic links");
}

std::string Describe(const fs::path& file, const fs::path& resolved) {
    return resolved == file ? Quoted(file) : Quoted(file) + " (a link to " + Quoted(resolved) + ")";
}

void RefuseNonRegular(const fs::path& file, const fs::path& resolved) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(resolved, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw PreferenceError("preferences: " + Describe(file, resolved) + " is " + AtomicFile::KindOf(status.type()) +
                              ", not a regular file; give --prefs a regular file");
    }
}

// Fills `out` from the text; returns what is wrong with it, empty when
// nothing. A key given twice keeps its last value and is listed in `repeated`.
std::string ParseValues(const std::string& text, PreferenceStore::Values& out, std::vector<std::string>& repeated) {
    std::set<std::string> seen;
    const nlohmann::json::parser_callback_t noteRepeats = [&](int depth, nlohmann::json::parse_event_t event,
                                                              nlohmann::json& parsed) {
        if (depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seen.insert(key).second) repeated.push_back(key);
        }
        return true;
    };
    const auto document = nlohmann::json::parse(text, noteRepeats, false);
    if (document.is_discarded()) return "is not valid JSON";
    if (!document.is_object()) return "is not a JSON object";
    for (const auto& [key, value] : document.items()) {
        if (!IsInt32(value)) return "holds '" + key + "', which is not a 32-bit integer";
        out.emplace(key, value.get<int>());
    }
    return {};
}

std::string Serialise(const PreferenceStore::Values& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        document[key] = value;
    }
    return document.dump(2) + "\n";
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path UniqueAsidePath(const fs::path& file) {
    fs::path base = file;
    base += ".corrupt-" + Timestamp();
    fs::path candidate = base;
    std::error_code error;
    for (int suffix = 1; fs::exists(fs::symlink_status(candidate, error)); ++suffix) {
        candidate = base;
        candidate += "-" + std::to_string(suffix);
    }
    return candidate;
}

std::string JoinWithCommas(const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) {
        joined += (joined.empty() ? "" : ", ") + item;
    }
    return joined;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, LogFn log)
    : file_(std::move(file)), log_(log ? std::move(log) : LogFn(LogToStderr)) {
    resolved_ = ResolveLinks(file_);
    RefuseNonRegular(file_, resolved_);
    TakeLock();
    Load();
}

PreferenceStore::~PreferenceStore() = default;

PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept { *this = std::move(other); }

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    assert(!other.disk_->writer && "a store whose writer runs stays where it is");
    disk_.reset();  // this store's own writer finishes first
    file_ = std::move(other.file_);
    resolved_ = std::move(other.resolved_);
    log_ = std::move(other.log_);
    values_ = std::move(other.values_);
    spares_ = std::move(other.spares_);
    saved_ = std::move(other.saved_);
    saveError_ = std::move(other.saveError_);
    lock_ = std::move(other.lock_);
    disk_ = std::exchange(other.disk_, std::make_unique<Disk>());
    return *this;
}

void PreferenceStore::TakeLock() {
    if (resolved_.has_parent_path()) {
        std::error_code error;
        fs::create_directories(resolved_.parent_path(), error);  // else no save can succeed either
    }
    fs::path lockFile = resolved_;
    lockFile += ".lock";
    FileLock::Result result = FileLock::Acquire(lockFile);
    switch (result.outcome) {
        case FileLock::Outcome::InUse:
            throw PreferenceError("preferences: " + Describe(file_, resolved_) +
                                  " is in use by another run of the game (which holds the lock " + Quoted(lockFile) +
                                  ")");
        case FileLock::Outcome::NotRegular:
            throw PreferenceError("preferences: the lock file " + Quoted(lockFile) + " " + result.problem);
        case FileLock::Outcome::Taken: AtomicFile::RemoveStaleTemporaries(resolved_); break;
        case FileLock::Outcome::Shared:
        case FileLock::Outcome::Unavailable: break;  // a folder that takes no lock takes no save: Save reports
    }
    lock_ = std::move(result.lock);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) { spares_.Set(values_, key, value); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) { spares_.Erase(values_, key); }

bool PreferenceStore::Save() {
    if (file_.empty()) {
        return true;
    }
    WaitForSaves();
    return Write(values_);
}

void PreferenceStore::PrepareSaves() {
    if (file_.empty() || disk_->writer || disk_->noThreads) return;
    try {
        disk_->writer = std::make_unique<SaveWriter>([this](const Values& values) { Write(values); });
    } catch (const std::system_error&) {
        // A machine without threads (a browser page) writes to memory at once.
        disk_->noThreads = true;
    }
}

void PreferenceStore::SaveLater() {
    if (file_.empty()) return;
    PrepareSaves();
    if (disk_->writer) {
        disk_->writer->Request(values_);
    } else {
        Write(values_);
    }
}

void PreferenceStore::WaitForSaves() {
    if (disk_->writer) disk_->writer->WaitIdle();
}

bool PreferenceStore::Write(const Values& values) {
    const std::lock_guard lock(disk_->mutex);
    std::string problem;
    try {
        problem = AtomicFile::Replace(resolved_, Serialise(values));
    } catch (const nlohmann::json::exception& error) {
        problem = error.what();  // a key that is not valid UTF-8
    }
    if (problem.empty()) {
        saved_ = values;
        saveError_.clear();
        return true;
    }
    saveError_ = problem;
    const std::vector<std::string> unsaved = UnsavedOf(values);
    log_("preferences: cannot save " + Describe(file_, resolved_) + ": " + problem +
         (unsaved.empty() ? "" : "; not saved: " + JoinWithCommas(unsaved)));
    return false;
}

std::vector<std::string> PreferenceStore::UnsavedValues() const {
    const std::lock_guard lock(disk_->mutex);
    return UnsavedOf(values_);
}

std::vector<std::string> PreferenceStore::UnsavedOf(const Values& values) const {
    std::vector<std::string> unsaved;
    if (file_.empty()) return unsaved;  // nothing is meant to reach a disk
    for (const auto& [key, value] : values) {
        const auto found = saved_.find(key);
        if (found == saved_.end() || found->second != value) unsaved.push_back(key + "=" + std::to_string(value));
    }
    for (const auto& [key, value] : saved_) {
        if (!values.contains(key)) unsaved.push_back(key + " (deleted)");
    }
    return unsaved;
}

void PreferenceStore::Load() {
    if (file_.empty()) {
        return;
    }
    WaitForSaves();
    const std::lock_guard lock(disk_->mutex);
    values_.clear();
    saved_.clear();
    const FileText read = FileText::Read(resolved_, kMaxPreferenceBytes);
    if (read.status == FileText::Status::Missing) {
        return;
    }
    if (read.status == FileText::Status::NotRegular) {
        throw PreferenceError("preferences: " + Describe(file_, resolved_) + " " + read.problem);
    }
    std::vector<std::string> repeated;
    const std::string problem =
        read.status == FileText::Status::Read ? ParseValues(read.text, values_, repeated) : read.problem;
    if (!problem.empty()) {
        values_.clear();
        MoveAside(problem);
        return;
    }
    saved_ = values_;
    WarnOfDuplicates(repeated);
}

// A hand edit that repeats a key must not cost the player their progress.
void PreferenceStore::WarnOfDuplicates(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        log_("preferences: " + Quoted(file_) + " holds '" + key + "' more than once; using its last value");
    }
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const fs::path aside = UniqueAsidePath(resolved_);
    std::error_code error;
    fs::rename(resolved_, aside, error);
    const std::string subject = "preferences: '" + file_.string() + "' " + reason;
    if (error) {
        log_(subject + "; could not move it to '" + aside.string() + "' (" + error.message() + "); starting empty");
    } else {
        log_(subject + "; moved it to '" + aside.string() + "'; starting empty");
    }
}

std::filesystem::path PreferenceStore::DefaultPath(std::string_view appFolder) {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Relative XDG values are invalid by the XDG rules and are ignored.
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (home && *home) {
        base = fs::path(home) / ".local" / "share";
    }
    return base / appFolder / "prefs.json";
}

void PreferenceStore::LogToStderr(const std::string& line) { std::cerr << line << '\n'; }

}  // namespace engine
