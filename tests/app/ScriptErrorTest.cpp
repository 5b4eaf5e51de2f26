/*
 * Checks the exact message Script::Parse gives for a line it refuses. A row holds the bad line and
 * the message without its "file:line" prefix, which the shared test body adds before comparing the
 * whole text. Most messages name the expected form and quote the line, and some add a reason in
 * brackets when the form is right but a value is not. Changing a command's form or wording in the
 * parser therefore means changing the rows here as well.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <ostream>

namespace app {
namespace {

struct BadLine {
    std::string line;
    std::string message;  // after "t.script:1: "
    friend void PrintTo(const BadLine& row, std::ostream* out) { *out << row.line; }
};

class ScriptRefusesLine : public ::testing::TestWithParam<BadLine> {};

// The comparison is for equality, not for a part of the text, so an added hint or a changed space
// fails the row. The name given to Parse must match the prefix built below.
TEST_P(ScriptRefusesLine, NamingFileLineAndTheExpectedForm) {
    const BadLine& row = GetParam();
    ParseResult<Script> script = Script::Parse(row.line, "t.script");
    // Stops the test when the line was accepted, because the script then has no error to compare.
    ASSERT_FALSE(script.ok()) << row.line;
    EXPECT_EQ(script.error(), "t.script:1: " + row.message);
}

// Command words are case-sensitive, so "Tick" is unknown. A '#' inside a word does not start a
// comment: "prefs#all" is read as one unknown word, not as prefs followed by a comment.
INSTANTIATE_TEST_SUITE_P(
    Words, ScriptRefusesLine,
    ::testing::Values(
        BadLine{"jump 3",
                "unknown command 'jump'; a line starts with tick, wait, load, touch, key, press, call, ad, share, get, "
                "set, prefs or expect"},
        BadLine{"Tick 3",
                "unknown command 'Tick'; a line starts with tick, wait, load, touch, key, press, call, ad, "
                "share, get, set, prefs or expect"},
        BadLine{"prefs#all",
                "unknown command 'prefs#all'; a line starts with tick, wait, load, touch, key, press, "
                "call, ad, share, get, set, prefs or expect"}));

// Text that is no number of the wanted kind gets the plain form ("tick 1.5", "wait inf"), while a
// readable number outside its range also gets the limit in brackets. The touch ID 2147483648 is
// one above the largest int, and the long tick count is past the largest int64_t. A wait stops at
// 1e15 seconds, which at 60 ticks a second is 6e16 ticks and still fits an int64_t. A position too
// big for a float, 1e40, gets the plain form. In "tick x # soon" the quoted line leaves out the
// comment and the space before it.
INSTANTIATE_TEST_SUITE_P(
    TimeAndInput, ScriptRefusesLine,
    ::testing::Values(
        BadLine{"tick", "expected 'tick N', got 'tick'"},
        BadLine{"tick -1", "expected 'tick N', got 'tick -1' (N must be 0 or more)"},
        BadLine{"tick 1.5", "expected 'tick N', got 'tick 1.5'"},
        BadLine{"tick 5 6", "expected 'tick N', got 'tick 5 6'"},
        BadLine{"tick x # soon", "expected 'tick N', got 'tick x'"},
        BadLine{"wait soon", "expected 'wait SECONDS', got 'wait soon'"},
        BadLine{"wait -1", "expected 'wait SECONDS', got 'wait -1' (SECONDS must be 0 or more)"},
        BadLine{"wait 1e300", "expected 'wait SECONDS', got 'wait 1e300' (SECONDS must be at most 1e15)"},
        BadLine{"wait inf", "expected 'wait SECONDS', got 'wait inf'"},
        BadLine{"wait nan", "expected 'wait SECONDS', got 'wait nan'"},
        BadLine{"load 4", "expected 'load N', got 'load 4' (N must be from 0 to 3)"},
        BadLine{"load", "expected 'load N', got 'load'"},
        BadLine{"touch 0 press 10 20", "expected 'touch ID down|move|up|cancel X Y', got 'touch 0 press 10 20'"},
        BadLine{"touch -1 down 0 0",
                "expected 'touch ID down|move|up|cancel X Y', got 'touch -1 down 0 0' (ID must be 0 or more)"},
        BadLine{"touch 2147483648 down 0 0",
                "expected 'touch ID down|move|up|cancel X Y', got 'touch 2147483648 "
                "down 0 0' (ID is too large, at most 2147483647)"},
        BadLine{"tick 99999999999999999999",
                "expected 'tick N', got 'tick 99999999999999999999' (N is too large, at most 9223372036854775807)"},
        BadLine{"touch 0 down 10", "expected 'touch ID down|move|up|cancel X Y', got 'touch 0 down 10'"},
        BadLine{"touch 0 down 10 20 30", "expected 'touch ID down|move|up|cancel X Y', got 'touch 0 down 10 20 30'"},
        BadLine{"touch 0 down 1e40 0", "expected 'touch ID down|move|up|cancel X Y', got 'touch 0 down 1e40 0'"},
        BadLine{"key home", "expected 'key back', got 'key home'"}, BadLine{"key", "expected 'key back', got 'key'"}));

// A press error names both of its forms, whichever one the line resembles. An operation needs
// exactly one dot, so "A" alone and "A.B.C" both fail, and an instance after '#' must be a number.
// A path may not have an empty part, neither in the middle ("//") nor at the end, and takes no
// argument. An integer outside the int range, such as 3000000000, gets the range as a hint, but a
// word in its place does not.
INSTANTIATE_TEST_SUITE_P(
    ControlsAndServices, ScriptRefusesLine,
    ::testing::Values(
        BadLine{"press", "expected 'press Component.Operation [INT]' or 'press /path/to/control', got 'press'"},
        BadLine{"press SceneController",
                "expected 'press Component.Operation [INT]' or 'press /path/to/control', got 'press SceneController'"},
        BadLine{"press A.B.C",
                "expected 'press Component.Operation [INT]' or 'press /path/to/control', got 'press A.B.C'"},
        BadLine{"press A.B two",
                "expected 'press Component.Operation [INT]' or 'press /path/to/control', got 'press A.B two'"},
        BadLine{"press A.B 3000000000",
                "expected 'press Component.Operation [INT]' or 'press /path/to/control', got 'press A.B 3000000000' "
                "(INT must be from -2147483648 to 2147483647)"},
        BadLine{"press /Canvas//Play",
                "expected 'press Component.Operation [INT]' or 'press /path/to/control', got 'press /Canvas//Play'"},
        BadLine{"press /Canvas/",
                "expected 'press Component.Operation [INT]' or 'press /path/to/control', got 'press "
                "/Canvas/'"},
        BadLine{"press /Canvas/Play 2",
                "expected 'press Component.Operation [INT]' or 'press /path/to/control', got 'press /Canvas/Play 2'"},
        BadLine{"call A#x.B", "expected 'call Component.Operation [INT]', got 'call A#x.B'"},
        BadLine{"call A.B 1 2", "expected 'call Component.Operation [INT]', got 'call A.B 1 2'"},
        BadLine{"ad maybe", "expected 'ad ready|notready' or 'ad result finished|skipped|failed', got 'ad maybe'"},
        BadLine{"ad result won",
                "expected 'ad ready|notready' or 'ad result finished|skipped|failed', got 'ad result won'"},
        BadLine{"ad ready now",
                "expected 'ad ready|notready' or 'ad result finished|skipped|failed', got 'ad ready now'"},
        BadLine{"share ok", "expected 'share result ok|cancel|error', got 'share ok'"},
        BadLine{"share result maybe", "expected 'share result ok|cancel|error', got 'share result maybe'"}));

// Names may not start with a digit, and no part between dots may be empty. An instance needs
// digits after the '#', with no sign. A bare word such as yes is not a value: a set takes a
// number, true, false or a quoted text. "prefs all" is known as prefs with a word too many, unlike
// "prefs#all" above, which is one unknown word.
INSTANTIATE_TEST_SUITE_P(
    Fields, ScriptRefusesLine,
    ::testing::Values(BadLine{"get SceneController", "expected 'get Component.field[.sub]', got 'get SceneController'"},
                      BadLine{"get 9Lives.x", "expected 'get Component.field[.sub]', got 'get 9Lives.x'"},
                      BadLine{"get A..b", "expected 'get Component.field[.sub]', got 'get A..b'"},
                      BadLine{"get A.b.", "expected 'get Component.field[.sub]', got 'get A.b.'"},
                      BadLine{"get A#-1.b", "expected 'get Component.field[.sub]', got 'get A#-1.b'"},
                      BadLine{"get A#.b", "expected 'get Component.field[.sub]', got 'get A#.b'"},
                      BadLine{"get A.b c", "expected 'get Component.field[.sub]', got 'get A.b c'"},
                      BadLine{"get \"A.b\"", "expected 'get Component.field[.sub]', got 'get \"A.b\"'"},
                      BadLine{"set A.b", "expected 'set Component.field VALUE', got 'set A.b'"},
                      BadLine{"set A.b yes", "expected 'set Component.field VALUE', got 'set A.b yes'"},
                      BadLine{"set A.b \"x\" 3", "expected 'set Component.field VALUE', got 'set A.b \"x\" 3'"},
                      BadLine{"prefs all", "expected 'prefs', got 'prefs all'"}));

// Ends with "got " so that a row only adds the quoted line. Rows wrap it in std::string first,
// since two character pointers cannot be joined with +.
constexpr const char* kExpectForms =
    "expected 'expect Component.field[.sub] OP VALUE', 'expect sound NAME' or 'expect no sound NAME', got ";

// Ordering operators are refused for bools and texts while the script is read, so the mistake
// shows before anything runs. A single '=' is no operator. A sound is one bare word: a quoted name
// or a second word is refused.
INSTANTIATE_TEST_SUITE_P(
    Expectations, ScriptRefusesLine,
    ::testing::Values(
        BadLine{"expect A.b = 3", std::string(kExpectForms) + "'expect A.b = 3'"},
        BadLine{"expect A.b ==", std::string(kExpectForms) + "'expect A.b =='"},
        BadLine{"expect A.b == 3 4", std::string(kExpectForms) + "'expect A.b == 3 4'"},
        BadLine{"expect A.b < true",
                std::string(kExpectForms) + "'expect A.b < true' (only numbers compare with <, <=, > or >=)"},
        BadLine{"expect A.b >= \"x\"",
                std::string(kExpectForms) + "'expect A.b >= \"x\"' (only numbers compare with <, <=, > or >=)"},
        BadLine{"expect sound", std::string(kExpectForms) + "'expect sound'"},
        BadLine{"expect sound \"Gun Shot\"", std::string(kExpectForms) + "'expect sound \"Gun Shot\"'"},
        BadLine{"expect no GunShot", std::string(kExpectForms) + "'expect no GunShot'"},
        BadLine{"expect no sound A B", std::string(kExpectForms) + "'expect no sound A B'"}));

// These errors describe the quoting itself and end with the whole line after "in", without the
// expected form. With the C++ escapes removed, the second row is "abc\" : its backslash escapes
// the last quote, so the text never closes. Only an escaped quote and an escaped backslash are
// known, and text may not follow directly on a closing quote.
INSTANTIATE_TEST_SUITE_P(
    QuotedTexts, ScriptRefusesLine,
    ::testing::Values(BadLine{"set A.b \"abc", "unterminated quoted text in 'set A.b \"abc'"},
                      BadLine{"set A.b \"abc\\\"", "unterminated quoted text in 'set A.b \"abc\\\"'"},
                      BadLine{"set A.b \"a\\qb\"",
                              "unknown escape '\\q' (a quoted text knows \\\" and \\\\) in 'set A.b \"a\\qb\"'"},
                      BadLine{"set A.b \"abc\"def", "a space must follow the closing quote in 'set A.b \"abc\"def'"}));

}  // namespace
}  // namespace app
