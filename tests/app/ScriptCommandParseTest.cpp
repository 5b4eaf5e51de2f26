/*
 * Feeds single script lines to Script::Parse and checks that each becomes one command holding the
 * expected action. A row pairs the written line with a ScriptAction built by hand, and one
 * parameterised test body serves the four tables, which are grouped by kind of command. The small
 * builders Op, Field and Expect fill the nested structs so that a row stays short. No engine or
 * session runs here: only the reading of text is tested, not what a command does.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <ostream>

namespace app {
namespace {

struct CommandCase {
    std::string line;
    ScriptAction expected;
    // GoogleTest finds this friend through the argument's type and uses it to print the parameter,
    // so a failing row shows its script line instead of raw bytes.
    friend void PrintTo(const CommandCase& row, std::ostream* out) { *out << row.line; }
};

// Has no state of its own; the four tables below attach to it by name, and each needs its own
// prefix, since prefix and suite name together form the test name.
class ScriptCommandParse : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ScriptCommandParse, ReadsEveryField) {
    const CommandCase& row = GetParam();
    ParseResult<Script> script = Script::Parse(row.line, "t.script");
    ASSERT_TRUE(script.ok()) << script.error();
    // Has to be an ASSERT: front() on an empty vector is undefined behaviour, so the test must
    // stop here when nothing was parsed.
    ASSERT_EQ(script.value().commands().size(), 1u);
    const ScriptCommand& command = script.value().commands().front();
    // Comparing the variants below already fails on a different kind, but only as a bare false.
    // Checking the index first tells a wrong command type from a right type with wrong fields.
    EXPECT_EQ(command.action.index(), row.expected.index()) << "wrong command kind";
    EXPECT_TRUE(command.action == row.expected);
    EXPECT_EQ(command.line, 1);
}

// The argument comes before the instance here but after it in OperationRef, so the order of the
// braces matters. Passing {} for the argument means none was written, which differs from 0;
// instance 0 stands for a name without '#'.
OperationRef Op(std::string component, std::string operation, std::optional<int> argument = std::nullopt,
                int instance = 0) {
    return {std::move(component), instance, std::move(operation), argument};
}

FieldPath Field(std::string component, std::vector<std::string> members, int instance = 0) {
    return {std::move(component), instance, std::move(members)};
}

// A wait holds both the seconds as written and the ticks they come to, at 60 a second rounded to
// the nearest: 1.5 gives 90, 0.01 is 0.6 of a tick and gives 1, 0.005 is 0.3 and gives 0. The
// fractional touch positions, -5.5 and 0.25, are exact in a float, so comparing with == is sound.
INSTANTIATE_TEST_SUITE_P(
    TimeAndInput, ScriptCommandParse,
    ::testing::Values(CommandCase{"tick 600", TickCommand{600}}, CommandCase{"tick 0", TickCommand{0}},
                      CommandCase{"wait 1.5", WaitCommand{1.5, 90}}, CommandCase{"wait 0.01", WaitCommand{0.01, 1}},
                      CommandCase{"wait 0.005", WaitCommand{0.005, 0}}, CommandCase{"wait 2", WaitCommand{2, 120}},
                      CommandCase{"wait 0", WaitCommand{0, 0}}, CommandCase{"load 0", LoadCommand{0}},
                      CommandCase{"load 3", LoadCommand{3}},
                      CommandCase{"touch 0 down 100 200", TouchCommand{0, TouchAction::Down, 100, 200}},
                      CommandCase{"touch 3 move -5.5 1080", TouchCommand{3, TouchAction::Move, -5.5f, 1080}},
                      CommandCase{"touch 1 up 960 540", TouchCommand{1, TouchAction::Up, 960, 540}},
                      CommandCase{"touch 2 cancel 0 0.25", TouchCommand{2, TouchAction::Cancel, 0, 0.25f}},
                      CommandCase{"key back", BackKeyCommand{}}));

// After press, a leading slash selects a control path, kept whole with its slash; otherwise the
// word is Component.Operation with an optional '#' instance and an optional integer, which may be
// negative. So "MenuController#1.BuyBird" gives instance 1 and no argument.
INSTANTIATE_TEST_SUITE_P(
    ControlsAndServices, ScriptCommandParse,
    ::testing::Values(
        CommandCase{"press SceneController.LoadScene 2", PressOperationCommand{Op("SceneController", "LoadScene", 2)}},
        CommandCase{"press MenuController#1.BuyBird", PressOperationCommand{Op("MenuController", "BuyBird", {}, 1)}},
        CommandCase{"press PauseSystem.Pause -1", PressOperationCommand{Op("PauseSystem", "Pause", -1)}},
        CommandCase{"press /Canvas/Menu/Play", PressPathCommand{"/Canvas/Menu/Play"}},
        CommandCase{"press /Play", PressPathCommand{"/Play"}},
        CommandCase{"call SceneController.AddCoins 5", CallCommand{Op("SceneController", "AddCoins", 5)}},
        CommandCase{"call PauseSystem#2.ResumeGameOnly", CallCommand{Op("PauseSystem", "ResumeGameOnly", {}, 2)}},
        CommandCase{"ad ready", AdReadyCommand{true}}, CommandCase{"ad notready", AdReadyCommand{false}},
        CommandCase{"ad result finished", AdResultCommand{AdResult::Finished}},
        CommandCase{"ad result skipped", AdResultCommand{AdResult::Skipped}},
        CommandCase{"ad result failed", AdResultCommand{AdResult::Failed}},
        CommandCase{"share result ok", ShareResultCommand{ShareResult::Ok}},
        CommandCase{"share result cancel", ShareResultCommand{ShareResult::Cancel}},
        CommandCase{"share result error", ShareResultCommand{ShareResult::Error}}));

// The members after the component stay texts, even a list index: "pillars.0" gives {"pillars",
// "0"}. In a set, the spelling decides the kind of value: 3 is a number, true a bool and "Level 2"
// in quotes a text.
INSTANTIATE_TEST_SUITE_P(
    Fields, ScriptCommandParse,
    ::testing::Values(CommandCase{"get SceneController.score", GetCommand{Field("SceneController", {"score"})}},
                      CommandCase{"get MenuController#1.perRoundText.activeInHierarchy",
                                  GetCommand{Field("MenuController", {"perRoundText", "activeInHierarchy"}, 1)}},
                      CommandCase{"get PillarPool.pillars.0", GetCommand{Field("PillarPool", {"pillars", "0"})}},
                      CommandCase{"get _Helper2#10.x_y", GetCommand{Field("_Helper2", {"x_y"}, 10)}},
                      CommandCase{"set SceneController.loadedBullets 3",
                                  SetCommand{Field("SceneController", {"loadedBullets"}), ScriptValue::FromNumber(3)}},
                      CommandCase{"set PauseSystem.isGamePaused true",
                                  SetCommand{Field("PauseSystem", {"isGamePaused"}), ScriptValue::FromBool(true)}},
                      CommandCase{"set Bird.speed -0.25",
                                  SetCommand{Field("Bird", {"speed"}), ScriptValue::FromNumber(-0.25)}},
                      CommandCase{"set MenuController.title \"Level 2\"",
                                  SetCommand{Field("MenuController", {"title"}), ScriptValue::FromText("Level 2")}},
                      CommandCase{"prefs", PrefsCommand{}}));

ExpectCommand Expect(std::string component, std::vector<std::string> members, CompareOp op, ScriptValue value) {
    return {Field(std::move(component), std::move(members)), op, std::move(value)};
}

// Covers the six operators once or more. Numbers may be written in other forms, so 1e3 reads as
// 1000 and .5 as 0.5. The sound forms make a separate command type, whose flag is false when "no"
// is written.
INSTANTIATE_TEST_SUITE_P(
    Expectations, ScriptCommandParse,
    ::testing::Values(
        CommandCase{"expect SceneController.score == 3",
                    Expect("SceneController", {"score"}, CompareOp::Equal, ScriptValue::FromNumber(3))},
        CommandCase{"expect SceneController.score != 3",
                    Expect("SceneController", {"score"}, CompareOp::NotEqual, ScriptValue::FromNumber(3))},
        CommandCase{"expect Bird.position.x < -11.5",
                    Expect("Bird", {"position", "x"}, CompareOp::Less, ScriptValue::FromNumber(-11.5))},
        CommandCase{"expect SceneController.score <= 1e3",
                    Expect("SceneController", {"score"}, CompareOp::LessEqual, ScriptValue::FromNumber(1000))},
        CommandCase{"expect Boss.health > 0",
                    Expect("Boss", {"health"}, CompareOp::Greater, ScriptValue::FromNumber(0))},
        CommandCase{"expect Boss.health >= .5",
                    Expect("Boss", {"health"}, CompareOp::GreaterEqual, ScriptValue::FromNumber(0.5))},
        CommandCase{"expect PauseSystem.isGamePaused == false",
                    Expect("PauseSystem", {"isGamePaused"}, CompareOp::Equal, ScriptValue::FromBool(false))},
        CommandCase{"expect MenuController.perRoundText != \"Coins: 0\"",
                    Expect("MenuController", {"perRoundText"}, CompareOp::NotEqual, ScriptValue::FromText("Coins: 0"))},
        CommandCase{"expect sound ButtonClick", ExpectSoundCommand{"ButtonClick", true}},
        CommandCase{"expect no sound GunShot", ExpectSoundCommand{"GunShot", false}}));

}  // namespace
}  // namespace app
