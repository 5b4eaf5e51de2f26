/*
 * Checks one attribute value against a small hand-written grammar chosen by its kind. The Read
 * helpers work on a view passed by reference and take what they recognise off its front, so the
 * view itself is the reading position. The Fits functions get their own copy and accept a value
 * only when the whole of it is accounted for. After a failed read the view may be partly consumed,
 * so callers give up at once or, where they must go on, try on a copy first.
 */
#include "platform/sdl/SvgPrecheckValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace platform {

namespace {

// Far above the art's coordinates and precision, and short enough that no
// number overflows the reader's float.
constexpr std::size_t kMaxWholeDigits = 7;
constexpr std::size_t kMaxFractionDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipSpaces(std::string_view& text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
}

// Takes the whole run of digits, however long; the limits are applied by ReadNumber, so a run that
// is too long is refused, not split in two.
std::size_t SkipDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count])) ++count;
    text.remove_prefix(count);
    return count;
}

// -12, 3.25, .5: digits on both sides of a point, a minus only in front.
bool ReadNumber(std::string_view& text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t whole = SkipDigits(text);
    if (whole > kMaxWholeDigits) return false;
    // Without a point at least one digit is needed, so a lone minus fails. The number ends at the
    // first other character: 1e3 reads as 1 and leaves e3 for the caller to refuse.
    if (text.empty() || text.front() != '.') return whole > 0;
    text.remove_prefix(1);
    const std::size_t fraction = SkipDigits(text);
    // A point must be followed by digits: 5. fails, while -.5 passes with no whole digits.
    return fraction > 0 && fraction <= kMaxFractionDigits;
}

bool ReadFlag(std::string_view& text) {
    if (text.empty() || (text.front() != '0' && text.front() != '1')) return false;
    text.remove_prefix(1);
    return true;
}

// Spaces with at most one comma among them, or none before a minus.
bool ReadSeparator(std::string_view& text) {
    const std::size_t before = text.size();
    SkipSpaces(text);
    if (!text.empty() && text.front() == ',') {
        text.remove_prefix(1);
        SkipSpaces(text);
    }
    // A shorter view means a space or comma was taken. In 10-5 nothing is taken, yet the minus
    // parts the numbers; 1.5.5 has no separator and is refused. A second comma stays in the text,
    // where the next number read fails on it.
    return text.size() < before || (!text.empty() && text.front() == '-');
}

bool StartsNumber(std::string_view text) {
    return !text.empty() && (IsDigit(text.front()) || text.front() == '-' || text.front() == '.');
}

// A separator and a number after it; the text is left alone when none follows.
bool ReadNextNumber(std::string_view& text) {
    // Tried on a copy, so that in "1 2 " the space after the 2 is still there for the caller to
    // skip or refuse.
    std::string_view rest = text;
    if (!ReadSeparator(rest) || !ReadNumber(rest)) return false;
    text = rest;
    return true;
}

// `count` numbers, the ones at `flags` (a bit for each) 0 or 1.
bool ReadGroup(std::string_view& text, int count, unsigned flags) {
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !ReadSeparator(text)) return false;
        // Bit i of flags stands for the number at index i, counted from 0. For an arc 0b11000 sets
        // bits 3 and 4, so those two must be a single 0 or 1. A separator is needed after a flag
        // too, so 01 does not pass as two flags.
        const bool read = ((flags >> i) & 1u) != 0 ? ReadFlag(text) : ReadNumber(text);
        if (!read) return false;
    }
    return true;
}

// The numbers each path command takes; -1 for a letter that is none.
int ArgumentsOf(char command) {
    // Upper and lower case take the same count. The cast is needed because std::tolower is
    // undefined for a negative char.
    switch (std::tolower(static_cast<unsigned char>(command))) {
        case 'z': return 0;
        case 'h':
        case 'v': return 1;
        case 'm':
        case 'l':
        case 't': return 2;
        case 's':
        case 'q': return 4;
        case 'c': return 6;
        case 'a': return 7;
        default: return -1;
    }
}

// Another group of the same command, after a separator.
bool GroupFollows(std::string_view text) { return ReadSeparator(text) && StartsNumber(text); }

bool FitsPathData(std::string_view text) {
    SkipSpaces(text);
    // A path has to begin with a move; an empty one, or one of spaces alone, does not pass.
    if (text.empty() || (text.front() != 'M' && text.front() != 'm')) return false;
    while (!text.empty()) {
        const char command = text.front();
        const int count = ArgumentsOf(command);
        if (count < 0) return false;
        text.remove_prefix(1);
        SkipSpaces(text);
        // An arc's large-arc and sweep flags are its fourth and fifth numbers.
        const unsigned flags = count == 7 ? 0b11000u : 0u;
        // A close takes no numbers and must skip this block: in z-5 the minus would count as a
        // separator, and a group of none would consume nothing, so the loop below would never end.
        if (count > 0) {
            if (!ReadGroup(text, count, flags)) return false;
            // GroupFollows looks ahead on its own copy, so the separator is taken again here. L1 2
            // 3 4 is read as two groups of two. A stray comma at the end starts no group and is
            // then refused as an unknown command.
            while (GroupFollows(text)) {
                ReadSeparator(text);
                if (!ReadGroup(text, count, flags)) return false;
            }
        }
        SkipSpaces(text);
    }
    return true;
}

// One number or more; how many were read, 0 when the text does not start so.
std::size_t ReadNumberList(std::string_view& text) {
    if (!ReadNumber(text)) return 0;
    std::size_t count = 1;
    while (ReadNextNumber(text)) ++count;
    return count;
}

bool FitsNumbers(std::string_view text, std::size_t count) {
    const std::size_t read = ReadNumberList(text);
    // Spaces around the list are not skipped, so a viewBox of "0 0 32 32" passes and the same text
    // with a space at either end does not.
    return read == count && text.empty();
}

bool FitsPoints(std::string_view text) {
    SkipSpaces(text);
    const std::size_t read = ReadNumberList(text);
    SkipSpaces(text);
    // Coordinates come in pairs: "0,0 10,5" gives 4 and passes, three numbers do not, and one
    // point is enough.
    return read >= 2 && read % 2 == 0 && text.empty();
}

struct TransformForm {
    std::string_view name;
    std::size_t fewest;
    std::size_t most;
};

// Each takes its fewest or its most numbers, nothing between (a rotation
// turns about the origin or about a given point).
constexpr std::array<TransformForm, 6> kTransforms{
    {{"matrix", 6, 6}, {"translate", 1, 2}, {"scale", 1, 2}, {"rotate", 1, 3}, {"skewX", 1, 1}, {"skewY", 1, 1}}};

bool ReadTransform(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && IsLetter(text[length])) ++length;
    const std::string_view name = text.substr(0, length);
    const auto* form =
        std::find_if(kTransforms.begin(), kTransforms.end(), [name](const auto& f) { return f.name == name; });
    if (form == kTransforms.end()) return false;
    text.remove_prefix(length);
    SkipSpaces(text);
    if (text.empty() || text.front() != '(') return false;
    text.remove_prefix(1);
    SkipSpaces(text);
    const std::size_t count = ReadNumberList(text);
    SkipSpaces(text);
    if (text.empty() || text.front() != ')') return false;
    text.remove_prefix(1);
    // A list that could not be read counts as 0, which matches no form. rotate passes with 1 or 3
    // numbers, but not with 2.
    return count == form->fewest || count == form->most;
}

bool FitsTransform(std::string_view text) {
    if (!ReadTransform(text)) return false;
    while (!text.empty()) {
        // Transforms must be parted by a space or a comma, and a separator with nothing after it
        // fails.
        if (!ReadSeparator(text) || !ReadTransform(text)) return false;
    }
    return true;
}

bool FitsLength(std::string_view text) {
    if (!ReadNumber(text)) return false;
    return text.empty() || text == "px" || text == "%";
}

bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool FitsColour(std::string_view text) {
    // The size is tested first, so front and the step past the # never touch an empty view.
    return (text.size() == 4 || text.size() == 7) && text.front() == '#' &&
           std::all_of(text.begin() + 1, text.end(), IsHex);
}

bool FitsName(std::string_view text) {
    const auto nameChar = [](char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '-'; };
    return !text.empty() && text.size() <= SvgPrecheckValue::kMaxNameLength &&
           (IsLetter(text.front()) || text.front() == '_') && std::all_of(text.begin(), text.end(), nameChar);
}

bool FitsPaint(std::string_view text) {
    // GradientOf gives an empty view for text of another form, and FitsName refuses an empty name.
    return text == "none" || FitsColour(text) || FitsName(SvgPrecheckValue::GradientOf(text));
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

}  // namespace

bool SvgPrecheckValue::Fits(Kind kind, std::string_view value) {
    switch (kind) {
        case Kind::Number: return FitsNumbers(value, 1);
        case Kind::Length: return FitsLength(value);
        case Kind::Colour: return FitsColour(value);
        case Kind::Paint: return FitsPaint(value);
        case Kind::Name: return FitsName(value);
        case Kind::PathData: return FitsPathData(value);
        case Kind::Points: return FitsPoints(value);
        case Kind::ViewBox: return FitsNumbers(value, 4);
        case Kind::Transform: return FitsTransform(value);
        case Kind::LineCap: return IsOneOf(value, {"butt", "round", "square"});
        case Kind::LineJoin: return IsOneOf(value, {"miter", "round", "bevel"});
        case Kind::Namespace: return value == "http://www.w3.org/2000/svg";
    }
    // Reached only by a value outside the listed kinds, as each case above returns.
    return false;
}

std::string_view SvgPrecheckValue::GradientOf(std::string_view paint) {
    constexpr std::string_view kOpen = "url(#";
    // At least one character must stand between the opening and the bracket: url(#) has 6 and
    // gives nothing, url(#a) has 7 and gives a. The result is a view into paint, valid only as
    // long as that text.
    if (paint.size() <= kOpen.size() + 1 || paint.substr(0, kOpen.size()) != kOpen || paint.back() != ')') return {};
    return paint.substr(kOpen.size(), paint.size() - kOpen.size() - 1);
}

}  // namespace platform
