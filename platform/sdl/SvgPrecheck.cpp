#include "platform/sdl/SvgPrecheck.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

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
    const Counts counts = CountOf(svg);
    if (counts.elements > kMaxElements) return "has more than " + std::to_string(kMaxElements) + " elements";
    if (counts.numbers > kMaxNumbers) return "has more than " + std::to_string(kMaxNumbers) + " numbers";
    return SizeProblem(svg);
}

}  // namespace platform
