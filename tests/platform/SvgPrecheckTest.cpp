/*
 * Pins down which SVG text is let through before it is drawn, and what is said about the rest.
 * SvgPrecheck::Problem judges a whole document and returns an empty string or a description of
 * what is wrong; SvgPrecheckValue::Fits judges one attribute value against one Kind. The real
 * sprite folders go through Problem first, so a rule too strict for the art shows up at once. Two
 * tables of small documents, one passing and one refused, then share a single parameterised test,
 * and a table of bare values does the same for Fits.
 */
#include "SoftwareScene.h"

#include "platform/sdl/SvgPrecheck.h"
#include "platform/sdl/SvgPrecheckValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using platform::SvgPrecheck;
using Kind = platform::SvgPrecheckValue::Kind;

// Puts the body inside a root element that itself passes, so a refusal can only come from the body
// or from what a row adds around the result. The body goes in unescaped, which lets rows nest or
// join results: Svg("") + Svg("") has a second root, Svg(Svg("")) a root within a root. The ~ in
// the raw string delimiters matters for rows such as fill="url(#sky)", where a plain raw string
// would end at the bracket and quote.
std::string Svg(const std::string& body) {
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)~" + body + "</svg>";
}

// One valid gradient for the rows that need one. The id is part of the contract: gradientPaint
// refers to it as url(#sky), and twoGradientsOfOneId puts the same text in twice and expects "sky"
// in the message, so a new id has to be changed in all three places.
const std::string kGradient =
    R"~(<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#fff"/>)~"
    R"~(<stop offset="1" stop-color="#000" stop-opacity="0.5"/></linearGradient></defs>)~";

// Reads in binary mode so that the precheck sees the bytes as they are on disk, line endings
// included. A file that cannot be opened raises no error here: the stream iterator is at its end
// from the start and the result is an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every sprite the game draws and every one the tests draw is passed whole.
TEST(SvgPrecheck, PassesEverySpriteOfTheGameAndOfTheTests) {
    // The iterator below is built without an error code, so a folder that does not exist throws
    // and fails the test instead of being passed over. Subfolders are searched as well, so a
    // sprite filed deeper needs no change here.
    for (const std::filesystem::path& folder :
         {std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sprites", platform_tests::PlatformDataDir() / "sprites"}) {
        // Set anew for each folder: without it, a folder with no sprites would run no checks and
        // still pass.
        bool found = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            // The match is exact, so a file ending in ".SVG" would not be checked.
            if (entry.path().extension() != ".svg") continue;
            found = true;
            // EXPECT rather than ASSERT, so one run lists every refused sprite with its path and
            // the reason, not just the first.
            EXPECT_EQ(SvgPrecheck::Problem(ReadFile(entry.path())), "") << entry.path();
        }
        EXPECT_TRUE(found) << "no sprite in " << folder;
    }
}

// One row of the Passed and Refused tables: a complete document and the verdict expected for it.
struct Shape {
    // Ends the test's full name, as in Refused/SvgShapeTest.PassesOrSaysWhatIsWrong/exponent.
    // GoogleTest accepts only letters, digits and underscores there, and refuses the same name
    // twice in one table.
    const char* name;
    // Owned by the row, because most documents are put together at run time by Svg; a plain
    // pointer would outlive the temporary string it points into.
    std::string svg;
    // Otherwise any part of the message will do. A row quotes as much as it wants to fix:
    // pathCommandShort stops at "<path> has d=", while longValueShownShort spells out the cut,
    // where a long value is shown as its first 24 characters and three dots.
    const char* says;  // "" when the shape passes
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Shape. Without it
// a failing row would be printed as raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

// Holds no state; it only ties the rows to the test body, and both tables instantiate it.
class SvgShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(SvgShapeTest, PassesOrSaysWhatIsWrong) {
    const std::string problem = SvgPrecheck::Problem(GetParam().svg);
    // The two cases cannot share the search below: find("") returns 0 for any string, so a row
    // meant to pass would succeed even when its document was refused with a message.
    if (std::string(GetParam().says).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        // An empty problem fails here too, since a non-empty text is never found in it, so a
        // document wrongly let through is caught. The whole message is printed to show what was
        // said instead.
        EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
    }
}

// Ordinary SVG written the way the art is written passes.
INSTANTIATE_TEST_SUITE_P(
    Passed, SvgShapeTest,
    ::testing::Values(
        Shape{"declarationAndComment",
              R"~(<?xml version="1.0" encoding="UTF-8"?>)~"
              "\n<!-- a coin -->\n" +
                  Svg(R"~(<circle cx="32" cy="32" r="30" fill="#ffd84a"/>)~"),
              ""},
        Shape{"gradientPaint",
              Svg(kGradient + R"~(<rect x="-4" y="0" width="64" height="64" rx="8" ry="8" fill="url(#sky)"/>)~"), ""},
        Shape{"radialGradient",
              Svg(R"~(<defs><radialGradient id="glow" cx="50%" cy="45%" r="55%"><stop offset="0%" stop-color="#fff"/>)~"
                  R"~(<stop offset="100%" stop-color="#fa0"/></radialGradient></defs>)~"
                  R"~(<circle cx="32" cy="32" r="30" fill="url(#glow)" stroke="url(#glow)"/>)~"),
              ""},
        Shape{"everyPathCommand",
              Svg(R"~(<path d="M1 2L3 4H5V6C1 2 3 4 5 6S1 2 3 4Q1 2 3 4T5 6A4 4 0 0 1 8 8Z)~"
                  R"~( m1 2l3-4h5v6c1,2 3,4 5,6s1 2 3 4q1 2 3 4t5 6a4 4 30 1 0 8 8z" fill="none" stroke="#000"/>)~"),
              ""},
        Shape{"repeatedGroupsAndRunOnMinus", Svg(R"~(<path d="M0 0 10 10 20-5L1-2-3-4z"/>)~"), ""},
        Shape{"paintedGroupWithTransforms",
              Svg(R"~(<g transform="translate(32 32) rotate(-20) scale(1.5) translate(-16, -16)" stroke="#3a2a1e")~"
                  R"~( stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round" fill-opacity="0.8")~"
                  R"~( stroke-opacity="0.5" opacity="1"><ellipse cx="4" cy="4" rx="3" ry="2")~"
                  R"~( transform="rotate(30 4 4)"/></g>)~"),
              ""},
        Shape{"matrixAndSkew", Svg(R"~(<g transform="matrix(1 0 0 1 2 3) skewX(10) skewY(-5)"/>)~"), ""},
        Shape{"linesAndPolygons",
              Svg(R"~(<line x1="0" y1="0" x2="64" y2="64" stroke="#f00"/><polyline points="0,0 10,10 20,0"/>)~"
                  R"~(<polygon points="1 2 3 4 5 6" fill="#00f"/>)~"),
              ""},
        Shape{
            "singleQuotesAndPixels",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" width='64px' height="64px"><rect width="1" height="1"/></svg>)~",
            ""},
        Shape{"sizedByItsViewBox", R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0,0 16 8"/>)~", ""}),
    [](const auto& row) { return std::string(row.param.name); });

// What the art never writes is refused before the rasterizer reads it, the
// shapes the fuzzer found it leaking or crashing on among them.
INSTANTIATE_TEST_SUITE_P(
    Refused, SvgShapeTest,
    ::testing::Values(
        Shape{"oddNamespace",
              R"~(<svg xmlns="http:/heightp:/height" width="6" viewBox="0 0 64 64"><rect x="0" y="0"/></svg>)~",
              "<svg> has xmlns=\"http:/heightp:/height\", a value the game's sprites are not written with"},
        Shape{"namesRunTogether", Svg(R"~(<rect x="0" widtdth="64"/>)~"),
              "<rect> has an attribute the game's sprites do not use, widtdth"},
        Shape{"rootNameRunTogether", R"~(<svg xmlns="http://www.w3.org/2000/svg" width4="6" viewBox="0 0 64 64"/>)~",
              "<svg> has an attribute the game's sprites do not use, width4"},
        Shape{"commaBeforeANumber", Svg(R"~(<rect x=",0" y="0"/>)~"), "<rect> has x=\",0\""},
        Shape{"percentWithATail", Svg(R"~(<rect width="64%32"/>)~"), "<rect> has width=\"64%32\""},
        Shape{"unitTheArtDoesNotUse", Svg(R"~(<circle r="2em"/>)~"), "<circle> has r=\"2em\""},
        Shape{"exponent", Svg(R"~(<circle r="1e3"/>)~"), "<circle> has r=\"1e3\""},
        Shape{"numberTooLong", Svg(R"~(<circle r="123456789"/>)~"), "<circle> has r=\"123456789\""},
        Shape{"spacedValue", Svg(R"~(<circle r=" 2"/>)~"), "<circle> has r=\" 2\""},
        Shape{"attributeOfAnotherElement", Svg(R"~(<circle d="M0 0"/>)~"),
              "<circle> has an attribute the game's sprites do not use, d"},
        Shape{"style", Svg(R"~(<rect style="fill:red"/>)~"), "do not use, style"},
        Shape{"givenTwice", Svg(R"~(<rect x="1" x="2"/>)~"), "<rect> gives x twice"},
        Shape{"namedColour", Svg(R"~(<rect fill="red"/>)~"), "<rect> has fill=\"red\""},
        Shape{"colourOfFiveDigits", Svg(R"~(<rect fill="#12345"/>)~"), "<rect> has fill=\"#12345\""},
        Shape{"pathNotStartingWithAMove", Svg(R"~(<path d="L0 0"/>)~"), "<path> has d=\"L0 0\""},
        Shape{"pathCommandShort", Svg(R"~(<path d="M0 0C1 2 3"/>)~"), "<path> has d="},
        Shape{"pathLetterItDoesNotKnow", Svg(R"~(<path d="M0 0X1 2"/>)~"), "<path> has d="},
        Shape{"arcFlagNotZeroOrOne", Svg(R"~(<path d="M0 0A4 4 0 2 1 8 8"/>)~"), "<path> has d="},
        Shape{"oddPointCount", Svg(R"~(<polygon points="1 2 3"/>)~"), "<polygon> has points="},
        Shape{"rotateOfTwo", Svg(R"~(<g transform="rotate(30 4)"/>)~"), "<g> has transform="},
        Shape{"transformItDoesNotKnow", Svg(R"~(<g transform="perspective(3)"/>)~"), "<g> has transform="},
        Shape{"longValueShownShort", Svg(R"~(<g transform="translate(1 2) translate(3 4) translate(5 6) x"/>)~"),
              "<g> has transform=\"translate(1 2) translate...\""},
        Shape{"paintOfAMissingGradient", Svg(R"~(<rect fill="url(#nowhere)"/>)~"),
              "paints with a gradient it does not hold, \"nowhere\""},
        Shape{"twoGradientsOfOneId", Svg(kGradient + kGradient), "two gradients have the id \"sky\""},
        Shape{"stopOutsideAGradient", Svg(R"~(<stop offset="0"/>)~"),
              "holds <stop> where the game's sprites never have it"},
        Shape{"gradientOutsideDefs",
              Svg(R"~(<linearGradient id="g"><stop offset="0"/><stop offset="1"/></linearGradient>)~"),
              "holds <linearGradient> where"},
        Shape{"shapeInsideAShape", Svg(R"~(<rect><circle r="1"/></rect>)~"), "holds <circle> where"},
        Shape{"secondRoot", Svg("") + Svg(""), "holds <svg> where"},
        Shape{"nestedRoot", Svg(Svg("")), "holds <svg> where"},
        Shape{"textOutsideTags", Svg("hello"), "holds text outside its tags"},
        Shape{"textAfterTheRoot", Svg("") + "x", "holds text outside its tags"},
        Shape{"doctype", "<!DOCTYPE svg>" + Svg(""), "holds a declaration the game's sprites do not use"},
        Shape{"declarationNotFirst", " <?xml version=\"1.0\"?>" + Svg(""), "holds a declaration"},
        Shape{"processingInstruction", Svg("<?php x?>"), "holds a declaration"}),
    [](const auto& row) { return std::string(row.param.name); });

// One row of the value table: a bare attribute value, with no element around it, and whether it is
// acceptable for that kind.
struct Value {
    Kind kind;
    const char* text;
    bool fits;
};

// The quotes make blanks at the ends visible, which matters for rows like "scale(2) " that are
// refused for their last character alone. The kind is shown as its number in the enum.
void PrintTo(const Value& value, std::ostream* out) {
    *out << static_cast<int>(value.kind) << " '" << value.text << "'";
}

class SvgValueTest : public ::testing::TestWithParam<Value> {};

TEST_P(SvgValueTest, FitsItsKindOrNot) {
    // The same text can fit one kind and not another, so the kind is half of each case: "none"
    // fits Paint but not Colour, and "bevel" fits LineJoin but not LineCap.
    EXPECT_EQ(platform::SvgPrecheckValue::Fits(GetParam().kind, GetParam().text), GetParam().fits);
}

// Many rows come in pairs on either side of a limit. A number may have seven digits before the
// point and nine after, so "1234567.123456789" fits while "12345678" and "0.1234567890" do not; a
// gradient id of 33 characters is too long. Arc flags must stand apart: "11" is refused although,
// split in two, it would complete the seven numbers an arc takes. No name function is given, so
// GoogleTest numbers the tests from 0, and a row added in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SvgValueTest,
    ::testing::Values(
        Value{Kind::Number, "12", true}, Value{Kind::Number, "-0.5", true}, Value{Kind::Number, ".25", true},
        Value{Kind::Number, "1234567.123456789", true}, Value{Kind::Number, "", false}, Value{Kind::Number, "-", false},
        Value{Kind::Number, "5.", false}, Value{Kind::Number, "+5", false}, Value{Kind::Number, "1.2.3", false},
        Value{Kind::Number, "0.1234567890", false}, Value{Kind::Number, "12345678", false},
        Value{Kind::Number, "1 2", false}, Value{Kind::Number, "1 -", false}, Value{Kind::Length, "64", true},
        Value{Kind::Length, "64px", true}, Value{Kind::Length, "50%", true}, Value{Kind::Length, "50%%", false},
        Value{Kind::Length, "%", false}, Value{Kind::Length, "3pt", false}, Value{Kind::Colour, "#fff", true},
        Value{Kind::Colour, "#A0b1C2", true}, Value{Kind::Colour, "#ffff", false}, Value{Kind::Colour, "#ggg", false},
        Value{Kind::Colour, "none", false}, Value{Kind::Paint, "none", true}, Value{Kind::Paint, "#123", true},
        Value{Kind::Paint, "url(#card_sky-2)", true}, Value{Kind::Paint, "url(#)", false},
        Value{Kind::Paint, "url(#a b)", false}, Value{Kind::Paint, "url(sky)", false},
        Value{Kind::Paint, "url(#sky", false}, Value{Kind::Paint, "url(#abcdefghijklmnopqrstuvwxyz0123456)", false},
        Value{Kind::Name, "_a-1", true}, Value{Kind::Name, "1a", false}, Value{Kind::PathData, "M0 0", true},
        Value{Kind::PathData, " M0,0 L1,1 ", true}, Value{Kind::PathData, "M0 0 L1 1,", false},
        Value{Kind::PathData, "M0 0,,1 1", false}, Value{Kind::PathData, "M", false},
        Value{Kind::PathData, "M0 0Z1", false}, Value{Kind::PathData, "M0 0A1 1 0 11 2 2", false},
        Value{Kind::Points, "0,0 1,1", true}, Value{Kind::Points, "0", false}, Value{Kind::Points, "0 0 .", false},
        Value{Kind::Points, "", false}, Value{Kind::ViewBox, "0 0 64 64", true},
        Value{Kind::ViewBox, "0 -8 64 64", true}, Value{Kind::ViewBox, "0 0 64", false},
        Value{Kind::ViewBox, "0 0 64 64 1", false}, Value{Kind::Transform, "scale(2)", true},
        Value{Kind::Transform, "translate(1,2)", true}, Value{Kind::Transform, "rotate(10 2 2)", true},
        Value{Kind::Transform, "scale(1 2 3)", false}, Value{Kind::Transform, "matrix(1 0 0 1 0)", false},
        Value{Kind::Transform, "scale()", false}, Value{Kind::Transform, "scale(2", false},
        Value{Kind::Transform, "scale(2)scale(2)", false}, Value{Kind::Transform, "scale(2) ", false},
        Value{Kind::LineCap, "round", true}, Value{Kind::LineCap, "bevel", false}, Value{Kind::LineJoin, "bevel", true},
        Value{Kind::LineJoin, "square", false}, Value{Kind::Namespace, "http://www.w3.org/2000/svg", true},
        Value{Kind::Namespace, "http://www.w3.org/2000/svg ", false}));

}  // namespace
