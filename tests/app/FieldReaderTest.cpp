/*
 * Reads fields of a live scene by paths such as Text#1.text and checks the value or the exact
 * error. The fixture writes a small scene into a temporary asset folder and starts a session on
 * it, anew for each test. Most rows are read twice, once directly through FieldReader and once
 * through a script's get line, so that both routes must agree. The expected values follow from the
 * scene text, whose object order decides which component is #0 and which is #1.
 */
#include "app/FieldReader.h"

#include "app/JsonText.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace app {
namespace {

using nlohmann::json;

// Two labels, a gauge whose fill sits on an inactive child, a gauge with no
// fill, and a control with two bindings.
constexpr const char* kScene = R"({"objects": [
  {"name": "Title", "components": [{"type": "Text", "fields": {"text": "Ready", "fontSize": 40}}]},
  {"name": "Subtitle", "active": false, "components": [{"type": "Text", "fields": {"text": "Go"}}]},
  {"name": "Gauge", "position": [3, -2, 0],
   "components": [{"type": "Slider", "fields": {"value": 0.25, "fill": "/Gauge/Fill"}}],
   "children": [{"name": "Fill", "active": false, "position": [1, 0.5, 0],
                 "components": [{"type": "Image", "fields": {"sprite": "ui/bar"}}]}]},
  {"name": "Empty", "components": [{"type": "Slider"}]},
  {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
  {"name": "Play", "components": [{"type": "Button", "fields": {"bindings": [
     {"call": "AudioSource.Play", "target": "/Speaker"}, {"call": "AudioSource.Stop", "target": "/Speaker"}]}}]}
]})";

class FieldReaderTest : public ::testing::Test {
protected:
    FieldReaderTest() {
        std::filesystem::create_directories(scratch / "assets/scenes");
        // The scene must be on disk before the session starts. Start is given no scene number, and
        // the tests then find the objects of 0.json.
        engine::testing::WriteFile(scratch / "assets/scenes/0.json", kScene);
        Options options;
        options.assets = scratch / "assets";
        // Keeps preferences inside the scratch folder, so tests neither share them nor touch a
        // player's own.
        options.prefs = scratch / "prefs.json";
        session = std::make_unique<Session>(options);
        session->Start(std::nullopt);
    }

    // What a script's `get` line prints for the path.
    std::string Printed(const std::string& path) {
        std::ostringstream out;
        ScriptRunner(*session, out).Run(Script::Parse("get " + path, "t.script").value());
        return out.str();
    }

    // Declared before the session so that it is destroyed after it: members go in reverse order,
    // and the session's files must outlast the session.
    engine::testing::TempDir scratch;
    std::unique_ptr<Session> session;
};

// Numbers compare alike whether held whole or as a fraction; the kinds must match.
std::string Kind(const json& value) {
    // True of signed, unsigned and floating values, so 40 and 40.0 count as the same kind.
    if (value.is_number()) return "number";
    if (value.is_boolean()) return "bool";
    if (value.is_string()) return "text";
    if (value.is_array()) return "list";
    return value.is_null() ? "null" : "other";
}

struct ValueCase {
    std::string path;
    json value;
    friend void PrintTo(const ValueCase& row, std::ostream* out) { *out << row.path; }
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class FieldReaderValue : public FieldReaderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(FieldReaderValue, ReadsTheTypedValueGetPrints) {
    const ValueCase& row = GetParam();
    const json value = FieldReader::Read(*session, row.path);
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(Kind(value), Kind(row.value)) << JsonText(value);
    // Reads the path again through a script; the line is the path, " = ", the value's JSON text
    // and a newline.
    EXPECT_EQ(Printed(row.path), row.path + " = " + JsonText(value) + "\n");
}

// Inactive objects count: Text#1 is the inactive Subtitle. Positions are in the world and drop z,
// so the fill at [1, 0.5] under the gauge at [3, -2] reads as [4, -1.5]. The second slider sets no
// fill and reads null, and a list reads as its length, here 2 bindings.
INSTANTIATE_TEST_SUITE_P(
    Paths, FieldReaderValue,
    ::testing::Values(ValueCase{"Text.text", "Ready"}, ValueCase{"Text#1.text", "Go"}, ValueCase{"Text.fontSize", 40},
                      ValueCase{"Slider.value", 0.25}, ValueCase{"Text.activeInHierarchy", true},
                      ValueCase{"Text#1.activeInHierarchy", false}, ValueCase{"Slider.position", json::array({3, -2})},
                      // A reference to a component without a text of its own reads as its object's flag.
                      ValueCase{"Slider.fill", false}, ValueCase{"Slider.fill.position", json::array({4, -1.5})},
                      ValueCase{"Slider.fill.activeInHierarchy", false}, ValueCase{"Slider#1.fill", nullptr},
                      ValueCase{"Image.sprite", "ui/bar"}, ValueCase{"Button.bindings", 2},
                      // A class-wide field needs no live component of its type.
                      ValueCase{"PauseSystem.isGamePaused", false}));

TEST_F(FieldReaderTest, ReadsAPathGivenAsStructure) {
    EXPECT_EQ(FieldReader::Read(*session, FieldPath{"Text", 1, {"text"}}), "Go");
    // A path without members can only be given as structure; as text, "Text" alone is refused by
    // the NoField row below.
    EXPECT_EQ(FieldReader::Read(*session, FieldPath{"Slider", 0, {}}), true) << "no member: the object's flag";
}

struct ErrorCase {
    // Names the test, since a path's dots and # are not allowed in a test name.
    std::string name;
    std::string path;
    std::string message;
    friend void PrintTo(const ErrorCase& row, std::ostream* out) { *out << row.name; }
};

// The read fails with exactly the row's message.
void ExpectReadError(Session& session, const ErrorCase& row) {
    try {
        FieldReader::Read(session, row.path);
        // FAIL returns from the function, which is why this helper must be void. An exception of
        // another type passes the catch and fails the test as well.
        FAIL() << "read " << row.path;
    } catch (const FieldReader::ReadError& e) {
        EXPECT_EQ(std::string(e.what()), row.message);
    }
}

class FieldReaderError : public FieldReaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FieldReaderError, SaysWhyThePathNamesNothing) { ExpectReadError(*session, GetParam()); }

TEST_P(FieldReaderError, IsTheSameMessageAScriptLineEndsWith) {
    const ErrorCase& row = GetParam();
    std::ostringstream out;
    try {
        ScriptRunner(*session, out).Run(Script::Parse("get " + row.path, "t.script").value());
        FAIL() << "ran get " << row.path;
    } catch (const ScriptRunner::ScriptFailure& e) {
        // A script failure puts the script's name and line before the same message; the line is 1
        // because the script has only one.
        EXPECT_EQ(std::string(e.what()), "t.script:1: " + row.message);
    }
}

// Nope is no type at all, whereas Canvas is a known type with no component in this scene. Text#2
// is one past the last, as the scene holds Text#0 and Text#1. Errors below the first field quote
// the whole path.
INSTANTIATE_TEST_SUITE_P(
    Paths, FieldReaderError,
    ::testing::Values(ErrorCase{"UnknownType", "Nope.text", "no component type Nope"},
                      ErrorCase{"NoLiveComponent", "Canvas.sortingOrder", "no component Canvas"},
                      ErrorCase{"InstanceBeyondTheLast", "Text#2.text", "no component Text#2"},
                      ErrorCase{"UnknownField", "Text.colour", "Text has no field colour"},
                      ErrorCase{"SubPathOnAText", "Text.text.position",
                                "Text.text.position: nothing to read position from"},
                      ErrorCase{"SubPathOnANullReference", "Slider#1.fill.activeInHierarchy",
                                "Slider#1.fill.activeInHierarchy: nothing to read activeInHierarchy from"},
                      ErrorCase{"SubPathOnAList", "Button.bindings.position",
                                "Button.bindings.position: nothing to read position from"},
                      ErrorCase{"UnknownMember", "Slider.fill.size", "Slider.fill.size: unknown member size"}),
    [](const auto& row) { return row.param.name; });

// A script refuses such lines before it runs; read from text, they are read errors.
class FieldReaderBadText : public FieldReaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FieldReaderBadText, IsAReadError) { ExpectReadError(*session, GetParam()); }

// The message quotes the text untouched: the trailing space is neither trimmed nor accepted.
INSTANTIATE_TEST_SUITE_P(
    Paths, FieldReaderBadText,
    ::testing::Values(ErrorCase{"NoField", "Text", "expected Component.field[.sub], got 'Text'"},
                      ErrorCase{"EmptyMember", "Text..text", "expected Component.field[.sub], got 'Text..text'"},
                      ErrorCase{"BadInstance", "Text#x.text", "expected Component.field[.sub], got 'Text#x.text'"},
                      ErrorCase{"TrailingSpace", "Text.text ", "expected Component.field[.sub], got 'Text.text '"}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace app
