#include "platform/sdl/SvgPrecheck.h"

#include "platform/sdl/SvgPrecheckElements.h"
#include "platform/sdl/SvgPrecheckValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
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

struct TagAttribute {
    std::string_view name;
    std::string_view value;
};

// After its name a tag holds only spaced name="value" (or 'value') pairs and
// an optional closing '/': the rasterizer leaks on any other form. None when
// it holds another.
std::optional<std::vector<TagAttribute>> AttributesOf(std::string_view rest) {
    std::vector<TagAttribute> attributes;
    std::size_t i = 0;
    for (;;) {
        const std::size_t before = i;
        while (i < rest.size() && IsSpace(rest[i])) ++i;
        if (i == rest.size()) return attributes;
        if (rest[i] == '/') return i + 1 == rest.size() ? std::optional(attributes) : std::nullopt;
        if (i == before || !(IsLetter(rest[i]) || rest[i] == '_' || rest[i] == ':')) return std::nullopt;
        const std::size_t nameStart = i;
        while (i < rest.size() && IsNameChar(rest[i])) ++i;
        const std::string_view name = rest.substr(nameStart, i - nameStart);
        while (i < rest.size() && IsSpace(rest[i])) ++i;
        if (i == rest.size() || rest[i] != '=') return std::nullopt;
        ++i;
        while (i < rest.size() && IsSpace(rest[i])) ++i;
        if (i == rest.size() || (rest[i] != '"' && rest[i] != '\'')) return std::nullopt;
        const std::size_t end = rest.find(rest[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        attributes.push_back({name, rest.substr(i + 1, end - i - 1)});
        i = end + 1;
    }
}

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

bool IsGradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

bool AllSpace(std::string_view text) { return std::all_of(text.begin(), text.end(), IsSpace); }

// An XML declaration, first in the file, is the one kind of <?...?> a sprite has.
bool IsDeclaration(std::string_view tag) { return tag.substr(0, 5) == "?xml " && tag.back() == '?'; }

constexpr const char* kUnbalanced = "its elements are not closed in order";
constexpr const char* kFewStops = "a gradient has fewer than two stops";
constexpr const char* kText = "holds text outside its tags";

// What is wrong with a start tag (its text after '<') standing inside
// `parent` ("" for the document); empty when nothing is.
std::string StartTagProblem(std::string_view tag, std::string_view parent, bool rootSeen) {
    const std::string_view name = NameOf(tag);
    if (name.empty()) return kUnbalanced;
    if (!AttributesOf(tag.substr(name.size()))) {
        return "an attribute of <" + std::string(name) + "> is not written name=\"value\"";
    }
    if (!SvgPrecheckElements::Known(name)) return "holds an element it does not draw, <" + std::string(name) + ">";
    if ((parent.empty() && rootSeen) || !SvgPrecheckElements::MayHold(parent, name)) {
        return "holds <" + std::string(name) + "> where the game's sprites never have it";
    }
    if (IsGradient(name) && tag.back() == '/') return kFewStops;
    return "";
}

// Every element opened is closed, in order, every quoted value too, and
// attributes have their one form: the rasterizer leaks what a malformed file
// leaves open (an unclosed gradient, a cut-short tag). Tags are read as it
// reads them: from '<' to the first '>', quotes or not. One <svg> holds the
// picture; only spaces, comments and a first XML declaration stand around
// the tags. Empty when the markup is sound.
std::string MarkupProblem(std::string_view svg) {
    std::vector<std::string_view> open;
    bool rootSeen = false;
    // A gradient needs two stops; the rasterizer reads past a lone one.
    std::size_t stops = 0;
    std::size_t at = 0;
    for (std::size_t next = svg.find('<'); next != std::string_view::npos; next = svg.find('<', at)) {
        if (!AllSpace(svg.substr(at, next - at))) return kText;
        at = next;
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
        const bool first = at == 0;
        at = end + 1;
        if (!tag.empty() && tag.front() == '?' && first && IsDeclaration(tag)) continue;
        if (!tag.empty() && (tag.front() == '!' || tag.front() == '?')) {
            return "holds a declaration the game's sprites do not use";
        }
        if (!QuotesClosed(tag)) return kUnbalanced;
        if (!tag.empty() && tag.front() == '/') {
            if (open.empty() || open.back() != NameOf(tag.substr(1))) return kUnbalanced;
            if (IsGradient(open.back()) && stops < 2) return kFewStops;
            open.pop_back();
            continue;
        }
        if (std::string problem = StartTagProblem(tag, open.empty() ? "" : open.back(), rootSeen); !problem.empty()) {
            return problem;
        }
        const std::string_view name = NameOf(tag);
        rootSeen = true;
        if (name == "stop") ++stops;
        if (IsGradient(name)) stops = 0;
        if (tag.back() != '/') open.push_back(name);
    }
    if (!AllSpace(svg.substr(at))) return kText;
    return open.empty() ? "" : kUnbalanced;
}

// Calls `visit` with each start tag's element name and attributes, in a text
// whose markup is sound, until it names a problem.
template <typename Visit> std::string EachStartTag(std::string_view svg, const Visit& visit) {
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at)) {
        if (svg.substr(at, 4) == "<!--") {
            at = svg.find("-->", at + 4) + 3;
            continue;
        }
        const std::size_t end = svg.find('>', at);
        const std::string_view tag = svg.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.front() == '/' || tag.front() == '?') continue;
        const std::string_view name = NameOf(tag);
        if (std::string problem = visit(name, *AttributesOf(tag.substr(name.size()))); !problem.empty()) {
            return problem;
        }
    }
    return "";
}

// A value as a message shows it: short, whatever the file holds.
std::string Quoted(std::string_view value) {
    constexpr std::size_t kShown = 24;
    return "\"" + std::string(value.substr(0, kShown)) + (value.size() > kShown ? "...\"" : "\"");
}

std::string AttributeProblem(std::string_view element, const std::vector<TagAttribute>& attributes, std::size_t index) {
    const TagAttribute& attribute = attributes[index];
    const std::string where = "<" + std::string(element) + "> ";
    const auto same = [&attribute](const TagAttribute& other) { return other.name == attribute.name; };
    if (std::any_of(attributes.begin(), attributes.begin() + static_cast<std::ptrdiff_t>(index), same)) {
        return where + "gives " + std::string(attribute.name) + " twice";
    }
    const std::optional<SvgPrecheckValue::Kind> kind = SvgPrecheckElements::KindOf(element, attribute.name);
    if (!kind) return where + "has an attribute the game's sprites do not use, " + std::string(attribute.name);
    if (!SvgPrecheckValue::Fits(*kind, attribute.value)) {
        return where + "has " + std::string(attribute.name) + "=" + Quoted(attribute.value) +
               ", a value the game's sprites are not written with";
    }
    return "";
}

// Every attribute is one its element takes, with a value of its kind, once;
// a gradient painted with is one the picture holds, under its one id.
std::string ValueProblem(std::string_view svg) {
    std::vector<std::string_view> gradients;
    std::vector<std::string_view> painted;
    std::string problem = EachStartTag(svg, [&](std::string_view element, const std::vector<TagAttribute>& attributes) {
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            if (std::string found = AttributeProblem(element, attributes, i); !found.empty()) return found;
            const TagAttribute& attribute = attributes[i];
            if (attribute.name == "id") {
                if (std::find(gradients.begin(), gradients.end(), attribute.value) != gradients.end()) {
                    return "two gradients have the id " + Quoted(attribute.value);
                }
                gradients.push_back(attribute.value);
            }
            if (const std::string_view gradient = SvgPrecheckValue::GradientOf(attribute.value); !gradient.empty()) {
                painted.push_back(gradient);
            }
        }
        return std::string();
    });
    if (!problem.empty()) return problem;
    for (const std::string_view gradient : painted) {
        if (std::find(gradients.begin(), gradients.end(), gradient) == gradients.end()) {
            return "paints with a gradient it does not hold, " + Quoted(gradient);
        }
    }
    return "";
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
    if (std::string problem = SizeProblem(svg); !problem.empty()) return problem;
    return ValueProblem(svg);
}

}  // namespace platform
