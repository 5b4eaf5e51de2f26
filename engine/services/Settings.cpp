/*
 * Loads settings from one or two JSON files and looks values up in the merged document. Load
 * merges the user document into the base document in place and remembers the file names for error
 * messages. The typed getters share one pattern: Find walks the dotted path, null gives the
 * fallback, and a wrong type goes to ThrowWrongType. Find and Set both step along the path with
 * ForEachSegment, but Find stops at the first gap while Set fills it in.
 */
#include "engine/services/Settings.h"

#include "engine/data/DataJson.h"
#include "engine/data/LoadError.h"
#include "engine/services/JsonInteger.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

namespace {

nlohmann::json ReadObject(const fs::path& file) {
    const nlohmann::json document = ReadDataJson(file);
    if (!document.is_object()) {
        throw LoadError(file.string() + ": the top level must be a JSON object");
    }
    return document;
}

struct MergeSource {
    const fs::path& baseFile;
    const fs::path& userFile;
};

// Objects merge key by key; any other user value replaces the base value,
// which must then be of the same type (a number stays a number).
void MergeInto(nlohmann::json& base, const nlohmann::json& overlay, const std::string& pointer,
               const MergeSource& source) {
    for (const auto& [key, value] : overlay.items()) {
        const std::string here = pointer + "/" + EscapePointerToken(key);
        const auto found = base.find(key);
        // A key that only the user file has is added as it is, with no type to check it against.
        if (found == base.end()) {
            base[key] = value;
            continue;
        }
        // The library names integers and floats alike "number", so 0.5 may replace 1 here, and
        // GetInt would then reject it when read. Null is a type of its own, so a user null cannot
        // blank out a base string.
        if (std::string_view(found->type_name()) != value.type_name()) {
            throw LoadError(source.userFile.string() + ": " + here + " is " + value.type_name() + ", but " +
                            source.baseFile.string() + " has " + found->type_name() + " there");
        }
        if (value.is_object()) {
            MergeInto(*found, value, here, source);
        } else {
            *found = value;
        }
    }
}

// Visits the parts between dots until the visitor returns false: "ads.gameId" gives "ads", then
// "gameId". An empty path visits nothing, which is how "" comes to mean the whole document, and a
// trailing dot adds no part.
template <class Visit> void ForEachSegment(std::string_view path, Visit visit) {
    while (!path.empty()) {
        const auto dot = path.find('.');
        if (!visit(path.substr(0, dot))) {
            return;
        }
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
}

}  // namespace

// These are defined here because unique_ptr needs the complete JSON type to destroy its object.
// Moving leaves the source without a document, so it must be assigned again before use.
Settings::Settings() : root_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

Settings Settings::Load(const fs::path& baseFile, const fs::path& userFile) {
    Settings settings;
    *settings.root_ = ReadObject(baseFile);
    settings.origin_ = baseFile.string();
    if (!userFile.empty()) {
        MergeInto(*settings.root_, ReadObject(userFile), "", MergeSource{baseFile, userFile});
        settings.origin_ += ", " + userFile.string();
    }
    return settings;
}

const nlohmann::json* Settings::Find(std::string_view path) const {
    const nlohmann::json* node = root_.get();
    ForEachSegment(path, [&node](std::string_view segment) {
        // A number, string or list in the middle of a path counts as missing. Both iterators come
        // from the same node, as the library requires for comparing them.
        const auto found = node->is_object() ? node->find(segment) : node->end();
        node = found == node->end() ? nullptr : &*found;
        return node != nullptr;
    });
    return node;
}

void Settings::Set(std::string_view path, nlohmann::json value) {
    nlohmann::json* node = root_.get();
    ForEachSegment(path, [&node](std::string_view segment) {
        // Anything but an object in the way is discarded: setting "a.b" to 1 in {"a": 5} gives
        // {"a": {"b": 1}}.
        if (!node->is_object()) {
            *node = nlohmann::json::object();
        }
        node = &(*node)[std::string(segment)];
        return true;
    });
    *node = std::move(value);
}

std::string Settings::GetString(std::string_view path, std::string fallback) const {
    const nlohmann::json* value = Find(path);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        ThrowWrongType(path, *value, "a string");
    }
    return value->get<std::string>();
}

int Settings::GetInt(std::string_view path, int fallback) const {
    const nlohmann::json* value = Find(path);
    if (!value) {
        return fallback;
    }
    // Checked before the conversion, because get<int>() would quietly cut a fraction or an
    // oversized number down to an int.
    if (!IsInt32(*value)) {
        ThrowWrongType(path, *value, "a 32-bit integer");
    }
    return value->get<int>();
}

bool Settings::GetBool(std::string_view path, bool fallback) const {
    const nlohmann::json* value = Find(path);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        ThrowWrongType(path, *value, "true or false");
    }
    return value->get<bool>();
}

double Settings::GetNumber(std::string_view path, double fallback) const {
    const nlohmann::json* value = Find(path);
    if (!value) {
        return fallback;
    }
    // Integers pass as well, so 3 in the file reads as 3.0.
    if (!value->is_number()) {
        ThrowWrongType(path, *value, "a number");
    }
    return value->get<double>();
}

void Settings::ThrowWrongType(std::string_view path, const nlohmann::json& value, std::string_view expected) const {
    const std::string origin = origin_.empty() ? "settings" : "settings (" + origin_ + ")";
    throw LoadError(origin + ": '" + std::string(path) + "' should be " + std::string(expected) + ", not " +
                    value.dump());
}

}  // namespace engine
