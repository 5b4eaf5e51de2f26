/*
 * Turns the text of a data file into a json tree through nlohmann's SAX interface. ParseDataJson
 * feeds the text to a builder whose callbacks place each value in the tree under root_, while
 * open_ holds the chain of containers not yet closed. That chain gives both the slot for the next
 * value and the path put in an error. A fault leaves the callbacks as a thrown LoadError, so Take
 * is reached only after a complete parse.
 */
#include "engine/data/DataJson.h"

#include "engine/data/FileText.h"
#include "engine/data/LoadError.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Builds the document as the parser reports it, knowing at every moment the
// JSON path of the value being read, so an error can name where it is.
class PathTrackingBuilder {
public:
    PathTrackingBuilder(const std::string& source, std::size_t maxDepth) : source_(source), maxDepth_(maxDepth) {}

    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(json::number_integer_t value) { return Place(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Place(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Place(value); }
    bool string(json::string_t& value) { return Place(std::move(value)); }
    bool binary(json::binary_t& value) { return Place(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool key(json::string_t& name) {
        open_.back().key = name;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // The failing value has no slot in the tree yet, hence PathOfNext. Fail throws, so the
        // parser gets no result back from here.
        Fail(PathOfNext(), error.id == 406 ? std::string("a number beyond the range of numbers: ") + error.what()
                                           : std::string("not valid JSON: ") + error.what());
    }

    json Take() { return std::move(root_); }

private:
    struct Container {
        // Points into the tree under root_. It stays valid because only the innermost open
        // container gains members, so an array holding an open container does not reallocate.
        json* value;
        std::string key;  // of the member being read, in an object
    };

    bool Place(json value) {
        Slot() = std::move(value);
        return true;
    }

    bool Open(json empty) {
        json& placed = Slot();
        placed = std::move(empty);
        open_.push_back({&placed, {}});
        // Checked with the new container already on the stack, so the limit itself is allowed:
        // with maxDepth 2, [[1]] passes and [[[ fails at /0/0.
        if (open_.size() > maxDepth_) {
            Fail(PathOf(open_.size() - 1), "nested deeper than " + std::to_string(maxDepth_) + " levels");
        }
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    // Where the next value goes.
    json& Slot() {
        if (open_.empty()) return root_;
        Container& top = open_.back();
        if (top.value->is_array()) {
            top.value->push_back(nullptr);
            return top.value->back();
        }
        // A repeated key reaches the same member, so the last value wins: {"a":1,"a":2} keeps 2.
        return (*top.value)[top.key];
    }

    // The path of the container at `depth` inside its parent, by the
    // parents' last members.
    std::string PathOf(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i) path += "/" + MemberName(open_[i], open_[i].value->size() - 1);
        return path;
    }

    // The path of the value the parser was about to read.
    std::string PathOfNext() const {
        if (open_.empty()) return "";
        // size() is the index of an element not yet appended: when [7, 8, x fails at x, the array
        // holds two and the path is /2.
        return PathOf(open_.size() - 1) + "/" + MemberName(open_.back(), open_.back().value->size());
    }

    static std::string MemberName(const Container& container, std::size_t index) {
        return container.value->is_array() ? std::to_string(index) : EscapePointerToken(container.key);
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw LoadError(source_ + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    const std::string& source_;
    std::size_t maxDepth_;
    json root_;
    std::vector<Container> open_;
};

}  // namespace

std::string EscapePointerToken(const std::string& key) {
    std::string escaped;
    for (const char c : key) {
        // The tilde needs its own escape to keep tokens distinct: "a~1b" becomes "a~01b", while
        // "a/b" becomes "a~1b".
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

json ParseDataJson(const std::string& text, const std::string& source, std::size_t maxDepth) {
    PathTrackingBuilder builder(source, maxDepth);
    try {
        json::sax_parse(text, &builder);
    } catch (const json::exception& error) {
        throw LoadError(source + ": not valid JSON: " + error.what());
    }
    return builder.Take();
}

json ReadDataJson(const std::filesystem::path& file) { return ParseDataJson(ReadDataFile(file), file.string()); }

}  // namespace engine
