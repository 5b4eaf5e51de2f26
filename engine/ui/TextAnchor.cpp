/*
 * Converts text anchors to and from their names and to fractions across a box. It all rests on the
 * numeric order of the enum, which serves as an index into the names and splits into a row and a
 * column.
 */
#include "engine/ui/TextAnchor.h"

#include <array>

namespace engine {

namespace {

// Must stay in the enum's order: Read casts the index found here straight to an anchor.
constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};

// The anchors are listed row by row from the top, columns from the left.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int RowFromTop(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

std::string_view TextAnchorName(TextAnchor anchor) { return kNames[static_cast<std::size_t>(anchor)]; }

float HorizontalFraction(TextAnchor anchor) { return 0.5f * static_cast<float>(Column(anchor)); }

// Rows count down from the top but fractions grow upward, hence the subtraction: LowerLeft is 6,
// row 2, giving 0.
float VerticalFraction(TextAnchor anchor) { return 1.0f - 0.5f * static_cast<float>(RowFromTop(anchor)); }

void FieldTraits<TextAnchor>::Read(const nlohmann::json& j, TextAnchor& v, ReadContext&) {
    if (const std::string* text = detail::TextOf(j)) {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (kNames[i] == *text) {
                v = static_cast<TextAnchor>(i);
                return;
            }
        }
    }
    // Reached for a value without text and for an unknown name alike; v is left as it was.
    throw FieldError{"expected a text anchor such as \"MiddleCenter\", got " + detail::Dump(j)};
}

void FieldTraits<TextAnchor>::Write(TextAnchor v, nlohmann::json& out) {
    FieldTraits<std::string>::Write(std::string(TextAnchorName(v)), out);
}

}  // namespace engine
