#include "engine/services/PreferenceStore.h"

#include "engine/services/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string LastSystemError() { return std::system_category().message(errno); }

// Fills `out` from the file; returns what is wrong with it, empty when nothing.
std::string ReadValues(const fs::path& file, PreferenceStore::Values& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "cannot be opened";
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return "cannot be read";
    }
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return "is not valid JSON";
    }
    if (!document.is_object()) {
        return "is not a JSON object";
    }
    for (const auto& [key, value] : document.items()) {
        if (!IsInt32(value)) {
            return "holds '" + key + "', which is not a 32-bit integer";
        }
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

std::string WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return "write failed: " + LastSystemError();
        }
        written += static_cast<std::size_t>(n);
    }
    return {};
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Returns what went wrong, empty on success; never leaves the temporary file.
std::string WriteAtomically(const fs::path& file, const std::string& text) {
    if (file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) {
            return "cannot create folder '" + file.parent_path().string() + "': " + error.message();
        }
    }
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create '" + temp.string() + "': " + LastSystemError();
    }
    std::string problem = WriteAll(fd, text);
    if (problem.empty() && ::fsync(fd) != 0) {
        problem = "fsync failed: " + LastSystemError();
    }
    if (::close(fd) != 0 && problem.empty()) {
        problem = "close failed: " + LastSystemError();
    }
    if (problem.empty() && ::rename(temp.c_str(), file.c_str()) != 0) {
        problem = "cannot replace it: " + LastSystemError();
    }
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    SyncFolder(file.parent_path());
    return {};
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

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, LogFn log)
    : file_(std::move(file)), log_(log ? std::move(log) : LogFn(LogToStderr)) {
    Load();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

bool PreferenceStore::Save() {
    if (file_.empty()) {
        return true;
    }
    std::string problem;
    try {
        problem = WriteAtomically(file_, Serialise(values_));
    } catch (const nlohmann::json::exception& error) {
        problem = error.what();  // a key that is not valid UTF-8
    }
    if (problem.empty()) {
        return true;
    }
    log_("preferences: cannot save '" + file_.string() + "': " + problem);
    return false;
}

void PreferenceStore::Load() {
    if (file_.empty()) {
        return;
    }
    values_.clear();
    std::error_code error;
    if (!fs::exists(file_, error)) {
        return;
    }
    const std::string problem = ReadValues(file_, values_);
    if (!problem.empty()) {
        values_.clear();
        MoveAside(problem);
    }
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const fs::path aside = UniqueAsidePath(file_);
    std::error_code error;
    fs::rename(file_, aside, error);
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
