/*
 * Keeps named integers in memory and mirrors them to one JSON file. Construction follows links,
 * refuses a non-regular file, takes the lock, probes the folder and loads, in that order; a
 * failure on the way throws. Reads and changes touch only values_, and both Save and SaveLater end
 * in Write, which replaces the file and records the outcome in saved_ and saveError_. Write may
 * run on the writer's thread, so those two and the file are guarded by the Disk mutex, while
 * values_ belongs to the calling thread and reaches the writer only as a copied snapshot.
 */
#include "engine/services/PreferenceStore.h"

#include "engine/data/FileText.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileLock.h"
#include "engine/services/JsonInteger.h"
#include "engine/services/PreferenceError.h"
#include "engine/services/SaveWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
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
    // A path that does not exist is no link and comes back unchanged, so a first run without a
    // file gets through.
    fs::path current = file;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            throw PreferenceError("preferences: cannot follow the link " + Quoted(current) + ": " + error.message());
        // A relative target counts from the link's own folder, not the working directory:
        // /a/prefs.json linking to data/p.json gives /a/data/p.json.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    // Reached after 40 links in a row; two links that name each other end here too.
    throw PreferenceError("preferences: " + Quoted(file) + " leads through too many symbolic links");
}

std::string Describe(const fs::path& file, const fs::path& resolved) {
    return resolved == file ? Quoted(file) : Quoted(file) + " (a link to " + Quoted(resolved) + ")";
}

void RefuseNonRegular(const fs::path& file, const fs::path& resolved) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(resolved, error);
    // A missing file passes, as the first save will create it. The status is taken without
    // following links, since the path is already resolved.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw PreferenceError("preferences: " + Describe(file, resolved) + " is " + AtomicFile::KindOf(status.type()) +
                              ", not a regular file; give --prefs a regular file");
    }
}

// What reading a file found besides its values.
struct ReadReport {
    std::string problem;                  // why the whole file is unusable; empty when it is not
    std::vector<std::string> unreadable;  // keys whose values are not 32-bit integers
    std::vector<std::string> repeated;    // keys given more than once (the last value kept)
};

// Fills `out` with every key the text holds as a 32-bit integer.
ReadReport ParseValues(const std::string& text, PreferenceStore::Values& out) {
    ReadReport report;
    std::set<std::string> seen;
    const nlohmann::json::parser_callback_t noteRepeats = [&](int depth, nlohmann::json::parse_event_t event,
                                                              nlohmann::json& parsed) {
        // Depth 1 is the outermost object, so a key repeated inside a nested value is not
        // reported. The callback is needed because the finished document holds each key once.
        if (depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seen.insert(key).second) report.repeated.push_back(key);
        }
        // Returning false would drop the key from the document; the callback only watches.
        return true;
    };
    // The last argument turns exceptions off: broken text yields a discarded document, tested
    // next.
    const auto document = nlohmann::json::parse(text, noteRepeats, false);
    if (document.is_discarded()) {
        report.problem = "is not valid JSON";
    } else if (!document.is_object()) {
        report.problem = "is not a JSON object";
    } else {
        // One bad value does not cost the others: {"a": 1, "b": 2147483648, "c": "x"} puts a in
        // `out` and lists b and c as unreadable.
        for (const auto& [key, value] : document.items()) {
            if (IsInt32(value)) {
                out.emplace(key, value.get<int>());
            } else {
                report.unreadable.push_back(key);
            }
        }
    }
    return report;
}

// Words a rule for the log: lowest 0, highest 10, step 5 and firstStart -1 give "0 to 10 in steps
// of 5, or -1".
std::string RuleText(const PreferenceRule& rule) {
    std::string text = rule.highest == std::numeric_limits<int>::max()
                           ? std::to_string(rule.lowest) + " or more"
                           : std::to_string(rule.lowest) + " to " + std::to_string(rule.highest);
    if (rule.step != 1) text += " in steps of " + std::to_string(rule.step);
    if (rule.firstStart < rule.lowest || rule.firstStart > rule.highest)
        text += ", or " + std::to_string(rule.firstStart);
    return text;
}

// Throws a JSON exception when a key is not valid UTF-8, which Write catches.
std::string Serialise(const PreferenceStore::Values& values) {
    // Made an object explicitly: a default document is null, so an empty store would be written as
    // "null", which ParseValues rejects, instead of "{}".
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

// The timestamp counts whole seconds, so a second file set aside within the same second gets "-1",
// the next "-2". The name must be free because a rename would silently replace a file already
// there.
fs::path UniqueAsidePath(const fs::path& file) {
    fs::path base = file;
    base += ".corrupt-" + Timestamp();
    fs::path candidate = base;
    std::error_code error;
    // Looks at the entry itself, so even a link that leads nowhere counts as a name in use.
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

std::vector<std::string> QuotedKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> quoted;
    for (const std::string& key : keys) quoted.push_back("'" + key + "'");
    return quoted;
}

}  // namespace

// The order matters: the lock and the probe work beside the resolved file, so links are followed
// first, and a path of the wrong kind is refused before a folder or lock file is created for it.
// Load comes last because it may move the file, which needs the lock held. An empty `log` falls
// back to standard error.
PreferenceStore::PreferenceStore(std::filesystem::path file, LogFn log, std::vector<PreferenceRule> rules)
    : file_(std::move(file)), log_(log ? std::move(log) : LogFn(LogToStderr)), rules_(std::move(rules)) {
    resolved_ = ResolveLinks(file_);
    RefuseNonRegular(file_, resolved_);
    TakeLock();
    ProbeFolder();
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
    rules_ = std::move(other.rules_);
    values_ = std::move(other.values_);
    spares_ = std::move(other.spares_);
    saved_ = std::move(other.saved_);
    saveError_ = std::move(other.saveError_);
    lock_ = std::move(other.lock_);
    // The moved-from store gets a fresh Disk, since the methods use disk_ without a null check.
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
        case FileLock::Outcome::CannotOpen:
            // Without the lock two runs could share the file.
            throw PreferenceError("preferences: the lock file " + Quoted(lockFile) + " " + result.problem);
        // Leftover temporaries are removed only under a lock that was really taken; in the cases
        // below, another run could be in the middle of a save.
        case FileLock::Outcome::Taken: AtomicFile::RemoveStaleTemporaries(resolved_); break;
        case FileLock::Outcome::Shared:
        case FileLock::Outcome::Unavailable: break;  // a file system without locks still takes saves
    }
    // Held in the member for as long as the store lives, not just until this function returns.
    lock_ = std::move(result.lock);
}

// A run that could not save would lose its progress at the end: it is refused at its start.
void PreferenceStore::ProbeFolder() const {
    const std::string problem = AtomicFile::ProbeFolder(resolved_);
    if (!problem.empty()) {
        throw PreferenceError("preferences: " + Describe(file_, resolved_) + " could not be saved: " + problem +
                              "; give --prefs a file in a folder that can be written");
    }
}

// A missing key is not inserted, so asking for a default never adds to what is saved. The map's
// transparent comparison finds the key without building a string.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

// Changes memory only; the file follows at the next Save or SaveLater.
void PreferenceStore::SetInt(std::string_view key, int value) { spares_.Set(values_, key, value); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) { spares_.Erase(values_, key); }

bool PreferenceStore::Save() {
    if (file_.empty()) {
        return true;
    }
    // Snapshots already handed to the writer go first; otherwise an older one could land after
    // this write and undo it.
    WaitForSaves();
    return Write(values_);
}

// Does nothing for a store in memory, when the writer exists, or when starting a thread has failed
// before, so SaveLater can call it each time.
void PreferenceStore::PrepareSaves() {
    if (file_.empty() || disk_->writer || disk_->noThreads) return;
    try {
        // The callback writes the snapshot it is given, not values_, which the game may be
        // changing at that moment. It holds `this`, which is why the store must not move from here
        // on.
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
    // Without a writer nothing can be pending, because SaveLater then writes before it returns.
    if (disk_->writer) disk_->writer->WaitIdle();
}

// The log function is called with the mutex held, and perhaps on the writer's thread, so it must
// not call back into Save, Load or UnsavedValues, which would wait forever.
bool PreferenceStore::Write(const Values& values) {
    const std::lock_guard lock(disk_->mutex);
    std::string problem;
    try {
        // Replaces the resolved file, so a link the player set up stays a link.
        problem = AtomicFile::Replace(resolved_, Serialise(values));
    } catch (const nlohmann::json::exception& error) {
        problem = error.what();  // a key that is not valid UTF-8
    }
    if (problem.empty()) {
        // Records the snapshot that was written; values_ may have moved on since, and
        // UnsavedValues must still report that difference.
        saved_ = values;
        saveError_.clear();
        return true;
    }
    // saved_ stays as it was, so the list below compares with what the file last held.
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

// The caller must hold the Disk mutex; it is not taken here because Write already has it and it
// cannot be locked twice. With saved_ {a: 1, b: 2} and values {a: 3} the result is "a=3" and "b
// (deleted)".
std::vector<std::string> PreferenceStore::UnsavedOf(const Values& values) const {
    std::vector<std::string> unsaved;
    if (file_.empty()) return unsaved;  // nothing is meant to reach a disk
    for (const auto& [key, value] : values) {
        const auto found = saved_.find(key);
        if (found == saved_.end() || found->second != value) unsaved.push_back(key + "=" + std::to_string(value));
    }
    // Deleted keys appear only in saved_, so the loop above cannot find them.
    for (const auto& [key, value] : saved_) {
        if (!values.contains(key)) unsaved.push_back(key + " (deleted)");
    }
    return unsaved;
}

void PreferenceStore::Load() {
    if (file_.empty()) {
        return;
    }
    // Saves under way finish first, so the file read is the latest. The wait must come before the
    // lock: the writer needs the same mutex to finish.
    WaitForSaves();
    const std::lock_guard lock(disk_->mutex);
    values_.clear();
    saved_.clear();
    const FileText read = FileText::Read(resolved_, kMaxPreferenceBytes);
    if (read.status == FileText::Status::Missing) {
        return;
    }
    // Checked again at the read, as the path may have changed since the constructor looked.
    if (read.status == FileText::Status::NotRegular) {
        throw PreferenceError("preferences: " + Describe(file_, resolved_) + " " + read.problem);
    }
    if (read.status != FileText::Status::Read) {
        MoveAside(read.problem, "starting empty");
        return;
    }
    const ReadReport report = ParseValues(read.text, values_);
    if (!report.problem.empty()) {
        values_.clear();
        MoveAside(report.problem, "starting empty");
        return;
    }
    if (report.unreadable.empty()) {
        // Taken before ApplyRules, so a value the rules replace counts as unsaved: if the file
        // holds 7 and the rule turns it into 0, UnsavedValues lists the key with 0. In the other
        // branch the file has been moved away, so saved_ stays empty and every kept value counts
        // as unsaved.
        saved_ = values_;
    } else {
        const bool one = report.unreadable.size() == 1;
        MoveAside("holds " + JoinWithCommas(QuotedKeys(report.unreadable)) +
                      (one ? ", which is not a 32-bit integer" : ", which are not 32-bit integers"),
                  "kept its other values; what it could not read starts from the defaults");
    }
    WarnOfDuplicates(report.repeated);
    ApplyRules(report.unreadable);
}

// A hand edit that repeats a key must not cost the player their progress.
void PreferenceStore::WarnOfDuplicates(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        log_("preferences: " + Quoted(file_) + " holds '" + key + "' more than once; using its last value");
    }
}

// Runs after ParseValues has left the unreadable keys out of values_, so such a key is found only
// through the list passed in.
void PreferenceStore::ApplyRules(const std::vector<std::string>& unreadable) {
    for (const PreferenceRule& rule : rules_) {
        const auto found = values_.find(rule.key);
        const bool wasUnreadable = std::find(unreadable.begin(), unreadable.end(), rule.key) != unreadable.end();
        if (found == values_.end()) {
            // An unreadable key is stored with its first-start value; a key the file never had
            // stays absent, so GetInt still gives the caller's default.
            if (wasUnreadable) values_.emplace(rule.key, rule.firstStart);
            continue;
        }
        if (rule.Accepts(found->second)) continue;
        log_("preferences: " + Quoted(file_) + " holds '" + rule.key + "' = " + std::to_string(found->second) +
             ", which the game never saves (it holds " + RuleText(rule) + "); using " +
             std::to_string(rule.firstStart));
        found->second = rule.firstStart;
    }
}

// Kept aside, a file the player or a tester broke can still be mended by hand;
// a file that cannot be kept aside is not replaced either.
void PreferenceStore::MoveAside(const std::string& reason, const std::string& outcome) {
    // The new name is in the same folder, so the rename never has to cross file systems.
    const fs::path aside = UniqueAsidePath(resolved_);
    std::error_code error;
    fs::rename(resolved_, aside, error);
    const std::string subject = "preferences: " + Quoted(file_) + " " + reason;
    if (error) {
        throw PreferenceError(subject + ", and it cannot be moved aside to " + Quoted(aside) + " (" + error.message() +
                              "); nothing was changed: mend or move it, or give --prefs another file");
    }
    log_(subject + "; moved it to " + Quoted(aside) + "; " + outcome);
}

// An empty variable counts as unset, and a relative XDG_DATA_HOME falls through to HOME.
// `appFolder` must be relative, because joining an absolute path would discard the base.
std::filesystem::path PreferenceStore::DefaultPath(std::string_view appFolder) {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Relative XDG values are invalid by the XDG rules and are ignored.
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        throw PreferenceError(
            "preferences: neither HOME nor XDG_DATA_HOME is set, so there is no place to keep them; "
            "give --prefs FILE or set XDG_DATA_HOME");
    }
    return base / appFolder / "prefs.json";
}

void PreferenceStore::LogToStderr(const std::string& line) { std::cerr << line << '\n'; }

}  // namespace engine
