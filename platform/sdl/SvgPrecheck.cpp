#include "platform/sdl/SvgPrecheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace platform {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Well-formed UTF-8, the text an SVG is: the rasterizer mishandles other
// bytes (and leaks in doing so).
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

struct Counts {
    std::size_t elements = 0;
    std::size_t numbers = 0;
};

// An element opens with '<' and a letter; a number is a run of digits.
Counts CountOf(std::string_view svg) {
    Counts counts;
    for (std::size_t i = 0; i < svg.size(); ++i) {
        if (svg[i] == '<' && i + 1 < svg.size() && IsLetter(svg[i + 1])) ++counts.elements;
        if (IsDigit(svg[i]) && (i == 0 || (!IsDigit(svg[i - 1]) && svg[i - 1] != '.'))) ++counts.numbers;
    }
    return counts;
}

// The text of attribute `name` in the tag `tag`, the tag's text after its name.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (!starts || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// The leading numbers of a text ("256", "12.5px", "0 0 256 128").
std::optional<double> NumberAt(std::string_view text, std::size_t index) {
    const std::string copy(text);
    const char* at = copy.c_str();
    for (std::size_t i = 0;; ++i) {
        while (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r') ++at;
        char* end = nullptr;
        const double value = std::strtod(at, &end);
        if (end == at) return std::nullopt;
        if (i == index) return value;
        at = end;
    }
}

bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '-' || c == '_' || c == ':' || c == '.'; }

// A tag's element name: a letter, then letters, digits and -_:. up to a
// space, a '/' or the tag's end; empty when the tag does not start so.
std::string_view NameOf(std::string_view tag) {
    if (tag.empty() || !IsLetter(tag.front())) return {};
    std::size_t end = 1;
    while (end < tag.size() && IsNameChar(tag[end])) ++end;
    const bool ends = end == tag.size() || std::isspace(static_cast<unsigned char>(tag[end])) || tag[end] == '/';
    return ends ? tag.substr(0, end) : std::string_view{};
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// After its name a tag holds only spaced name="value" (or 'value') pairs and
// an optional closing '/': the rasterizer leaks on any other form.
bool AttributesWellFormed(std::string_view rest) {
    std::size_t i = 0;
    for (;;) {
        const std::size_t before = i;
        while (i < rest.size() && IsSpace(rest[i])) ++i;
        if (i == rest.size()) return true;
        if (rest[i] == '/') return i + 1 == rest.size();
        if (i == before || !(IsLetter(rest[i]) || rest[i] == '_' || rest[i] == ':')) return false;
        while (i < rest.size() && IsNameChar(rest[i])) ++i;
        while (i < rest.size() && IsSpace(rest[i])) ++i;
        if (i == rest.size() || rest[i] != '=') return false;
        ++i;
        while (i < rest.size() && IsSpace(rest[i])) ++i;
        if (i == rest.size() || (rest[i] != '"' && rest[i] != '\'')) return false;
        const std::size_t end = rest.find(rest[i], i + 1);
        if (end == std::string_view::npos) return false;
        i = end + 1;
    }
}

// The elements the rasterizer draws from; it trips over others inside them.
bool KnownElement(std::string_view name) {
    static constexpr std::string_view kKnown[] = {
        "svg",  "g",        "defs",    "path",           "rect",           "circle", "ellipse",
        "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
    return std::find(std::begin(kKnown), std::end(kKnown), name) != std::end(kKnown);
}

bool IsGradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

// Each quoted value of the tag is closed.
bool QuotesClosed(std::string_view tag) {
    char quote = 0;
    for (const char c : tag) {
        if (quote == 0 && (c == '"' || c == '\'')) {
            quote = c;
        } else if (c == quote) {
            quote = 0;
        }
    }
    return quote == 0;
}

// Every element opened is closed, in order, every quoted value too, and
// attributes have their one form: the rasterizer leaks what a malformed file
// leaves open (an unclosed gradient, a cut-short tag). Tags are read as it
// reads them: from '<' to the first '>', quotes or not; a comment, <?xml
// ...?> or a DOCTYPE opens nothing. Empty when the markup is sound.
std::string MarkupProblem(std::string_view svg) {
    constexpr const char* kUnbalanced = "its elements are not closed in order";
    std::vector<std::string_view> open;
    // A gradient needs two stops; the rasterizer reads past a lone one.
    std::size_t stops = 0;
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at)) {
        if (svg.substr(at, 4) == "<!--") {
            // A comment runs to its own "-->", whatever '>' it holds.
            const std::size_t close = svg.find("-->", at + 4);
            if (close == std::string_view::npos) return "a comment is not closed";
            at = close + 3;
            continue;
        }
        const std::size_t end = svg.find('>', at);
        if (end == std::string_view::npos) return kUnbalanced;
        const std::string_view tag = svg.substr(at + 1, end - at - 1);
        at = end + 1;
        if (!tag.empty() && (tag.front() == '!' || tag.front() == '?')) continue;
        if (!QuotesClosed(tag)) return kUnbalanced;
        if (!tag.empty() && tag.front() == '/') {
            if (open.empty() || open.back() != NameOf(tag.substr(1))) return kUnbalanced;
            if (IsGradient(open.back()) && stops < 2) return "a gradient has fewer than two stops";
            open.pop_back();
        } else if (NameOf(tag).empty()) {
            return kUnbalanced;
        } else if (!AttributesWellFormed(tag.substr(NameOf(tag).size()))) {
            return "an attribute of <" + std::string(NameOf(tag)) + "> is not written name=\"value\"";
        } else if (!KnownElement(NameOf(tag))) {
            return "holds an element it does not draw, <" + std::string(NameOf(tag)) + ">";
        } else if (IsGradient(NameOf(tag)) && tag.back() == '/') {
            return "a gradient has fewer than two stops";
        } else {
            if (NameOf(tag) == "stop") ++stops;
            if (IsGradient(NameOf(tag))) stops = 0;
            if (tag.back() != '/') open.push_back(NameOf(tag));
        }
    }
    return open.empty() ? "" : kUnbalanced;
}

bool Sensible(std::optional<double> side) {
    return side && std::isfinite(*side) && *side > 0.0 && *side <= SvgPrecheck::kMaxSide;
}

// The picture's own size in pixels: its width and height, or its viewBox's.
std::string SizeProblem(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return "holds no <svg> element";
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return "its <svg> tag is not closed";
    const std::string_view tag = svg.substr(open + 4, close - open - 4);
    const auto side = [&tag](std::string_view name, std::size_t viewBoxIndex) -> std::optional<double> {
        const std::optional<std::string_view> own = Attribute(tag, name);
        if (own && own->find('%') == std::string_view::npos) return NumberAt(*own, 0);
        const std::optional<std::string_view> viewBox = Attribute(tag, "viewBox");
        return viewBox ? NumberAt(*viewBox, viewBoxIndex) : std::nullopt;
    };
    if (!Sensible(side("width", 2)) || !Sensible(side("height", 3))) {
        return "its pixel size is missing or outside 0 to " + std::to_string(static_cast<int>(SvgPrecheck::kMaxSide));
    }
    return "";
}

}  // namespace

std::string SvgPrecheck::Problem(std::string_view svg) {
    if (svg.size() > kMaxBytes) return "is larger than " + std::to_string(kMaxBytes) + " bytes";
    // The rasterizer reads the text only up to a NUL, and mishandles other
    // control characters: what it sees must be what was checked.
    const auto control = [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    };
    if (std::any_of(svg.begin(), svg.end(), control)) return "holds a control character";
    if (!IsUtf8(svg)) return "holds bytes that are not UTF-8";
    const Counts counts = CountOf(svg);
    if (counts.elements > kMaxElements) return "has more than " + std::to_string(kMaxElements) + " elements";
    if (counts.numbers > kMaxNumbers) return "has more than " + std::to_string(kMaxNumbers) + " numbers";
    if (std::string problem = MarkupProblem(svg); !problem.empty()) return problem;
    return SizeProblem(svg);
}

}  // namespace platform
