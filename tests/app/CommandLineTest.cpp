/*
 * Feeds argument lists to CommandLine::Parse and checks either the Options that come out or the
 * message that refuses them. Two tables drive two parameterized suites, one row per test. An
 * accepting row holds a function that edits a default Options into the expected one, and the two
 * structs are then compared whole, so a flag that also disturbs another compared field makes its
 * row fail. A refusing row holds the complete error text. The plain tests after the tables cover
 * the argc/argv form of Parse and the usage text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace app {
namespace {

// The parser takes string views, and the rows keep views too, so the characters must outlive the
// table. String literals do; a view into a temporary std::string would dangle by the time the test
// runs.
struct GoodCommandLine {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits or underscores, as GoogleTest requires.
    std::string name;
    // Holds what follows the program name, which this form of Parse does not expect.
    std::vector<std::string_view> arguments;
    std::function<void(Options&)> expect;  // changes a default Options into the expected one
    // GoogleTest finds this by argument-dependent lookup. Without it, a failing row would be shown
    // as a dump of the struct's bytes, since a std::function cannot be printed.
    friend void PrintTo(const GoodCommandLine& row, std::ostream* out) { *out << row.name; }
};

class CommandLineAccepts : public ::testing::TestWithParam<GoodCommandLine> {};

TEST_P(CommandLineAccepts, FillsTheOptions) {
    const GoodCommandLine& row = GetParam();
    ParseResult<Options> parsed = CommandLine::Parse(row.arguments);
    // An assertion rather than an expectation: a refused list must end the test before value() is
    // asked for, and the parser's own message then says why.
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    Options expected;
    // Starts from the same defaults the parser's result is measured against, so a row names only
    // the fields its flags change. The row "Nothing" changes none and so pins an empty list to a
    // default Options.
    row.expect(expected);
    EXPECT_EQ(parsed.value(), expected);
}

// The lambda at the end names each test after its row, giving for example
// Flags/CommandLineAccepts.FillsTheOptions/HeadlessRun, which can be used as a filter to run a
// single row.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineAccepts,
    ::testing::Values(GoodCommandLine{"Nothing", {}, [](Options&) {}},
                      GoodCommandLine{
                          "HeadlessRun",
                          {"--headless", "--ticks", "600", "--seed", "42", "--scene", "2", "--autoplay", "--fps"},
                          [](Options& o) {
                              o.headless = true;
                              o.ticks = 600;
                              o.seed = 42;
                              // One --seed sets two fields, the number and the fact that it was
                              // given. A row with --seed that leaves this out fails the
                              // comparison.
                              o.seedGiven = true;
                              o.scene = 2;
                              o.autoplay = true;
                              o.fps = true;
                          }},
                      GoodCommandLine{"Files",
                                      {"--script", "tests/harness/menu.script", "--trace", "out.jsonl", "--prefs",
                                       "/tmp/p.json", "--settings", "mine.json", "--assets", "tests/harness/assets"},
                                      [](Options& o) {
                                          o.script = "tests/harness/menu.script";
                                          o.trace = "out.jsonl";
                                          o.prefs = "/tmp/p.json";
                                          o.settings = "mine.json";
                                          o.assets = "tests/harness/assets";
                                      }},
                      GoodCommandLine{"CasualPlayer",
                                      {"--headless", "--autoplay=casual", "--seed", "3"},
                                      [](Options& o) {
                                          o.headless = true;
                                          o.autoplay = true;
                                          // The casual form sets both flags, while plain
                                          // --autoplay, as in HeadlessRun, sets autoplay alone and
                                          // leaves casual at its default.
                                          o.casual = true;
                                          o.seed = 3;
                                          o.seedGiven = true;
                                      }},
                      GoodCommandLine{"TraceToStandardOutput", {"--trace", "-"}, [](Options& o) { o.trace = "-"; }},
                      GoodCommandLine{"Playtest",
                                      {"--headless", "--playtest"},
                                      [](Options& o) {
                                          o.headless = true;
                                          o.playtest = true;
                                      }},
                      GoodCommandLine{"ScreenshotAtTick",
                                      {"--at-tick", "120", "--screenshot", "shot.png"},
                                      [](Options& o) {
                                          o.screenshot = "shot.png";
                                          // Here --at-tick comes before the --screenshot it
                                          // depends on. The parser can therefore judge that
                                          // pairing only after reading the whole list, not while
                                          // it meets the flags.
                                          o.atTick = 120;
                                      }},
                      GoodCommandLine{"SoundOutOfAHeadlessRun",
                                      {"--headless", "--sound-out", "run.WAV"},
                                      [](Options& o) {
                                          o.headless = true;
                                          // The extension is matched without regard to case, and
                                          // the name is kept as typed, not lowered to run.wav.
                                          o.soundOut = "run.WAV";
                                      }},
                      GoodCommandLine{"ScreenshotUpperCaseExtension",
                                      {"--screenshot", "out/SHOT.PNG"},
                                      [](Options& o) { o.screenshot = "out/SHOT.PNG"; }},
                      GoodCommandLine{"ZeroTicksAndSeedZeroGiven",
                                      {"--ticks", "0", "--seed", "0"},
                                      [](Options& o) {
                                          o.ticks = 0;
                                          // The row expects seed to stay at its default although
                                          // --seed 0 was given, so it relies on that default being
                                          // 0. Only seedGiven then records that the flag was
                                          // there.
                                          o.seedGiven = true;
                                      }},
                      GoodCommandLine{"LargestSeed",
                                      {"--seed", "18446744073709551615"},
                                      [](Options& o) {
                                          // This is 2^64 - 1, the largest value a 64-bit unsigned
                                          // seed can hold. Parsing through a signed 64-bit number
                                          // would lose the upper half of the range and fail here.
                                          o.seed = 18446744073709551615ull;
                                          o.seedGiven = true;
                                      }},
                      GoodCommandLine{"SceneBounds", {"--scene", "0"}, [](Options& o) { o.scene = 0; }},
                      GoodCommandLine{"Help", {"--help"}, [](Options& o) { o.help = true; }},
                      GoodCommandLine{"Version", {"--version"}, [](Options& o) { o.version = true; }},
                      GoodCommandLine{"RecordAPlayedRun",
                                      {"--headless", "--autoplay", "--scene", "1", "--record", "run.replay"},
                                      [](Options& o) {
                                          o.headless = true;
                                          o.autoplay = true;
                                          o.scene = 1;
                                          o.record = "run.replay";
                                      }},
                      GoodCommandLine{"ReplayWithATrace",
                                      {"--replay", "run.replay", "--trace", "-", "--assets", "mine"},
                                      [](Options& o) {
                                          o.replay = "run.replay";
                                          // A lone dash is a value for --trace, although it begins
                                          // like a flag. Compare the refused row
                                          // ValueIsAnotherFlag, where --script does not take
                                          // '--headless' as its file name.
                                          o.trace = "-";
                                          o.assets = "mine";
                                      }}),
    [](const auto& row) { return row.param.name; });

struct BadCommandLine {
    std::string name;
    std::vector<std::string_view> arguments;
    // The complete text, program prefix included. Rewording a message in the parser means changing
    // its row here as well.
    std::string message;
    friend void PrintTo(const BadCommandLine& row, std::ostream* out) { *out << row.name; }
};

class CommandLineRefuses : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(CommandLineRefuses, WithOneClearMessage) {
    const BadCommandLine& row = GetParam();
    ParseResult<Options> parsed = CommandLine::Parse(row.arguments);
    // A refusal comes back as a result without a value, not as an exception or an exit, so the
    // test can go on to read error().
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(), row.message);
}

// Some rows mark the line between two similar messages. For a count, '-5' is read as a number and
// refused for its sign, while twenty nines overflow 64 bits and are reported like 'x', as no whole
// number at all. For --scene, 4 and -1 lie just outside the accepted 0 to 3. The --replay refusal
// lists the whole set of excluded flags whichever one was used and in whichever order, so a change
// to that set touches all three of its rows.
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineRefuses,
    ::testing::Values(
        BadCommandLine{"UnknownFlag", {"--headless", "--bogus"}, "skyquill: unknown option '--bogus' (see --help)"},
        BadCommandLine{"FlagWithEquals", {"--ticks=5"}, "skyquill: unknown option '--ticks=5' (see --help)"},
        BadCommandLine{"RepeatedValueFlag",
                       {"--ticks", "5", "--scene", "3", "--ticks", "9"},
                       "skyquill: --ticks is given more than once; give it once"},
        BadCommandLine{"RepeatedSwitch",
                       {"--headless", "--autoplay", "--headless"},
                       "skyquill: --headless is given more than once; give it once"},
        BadCommandLine{"StrayArgument", {"level1"}, "skyquill: unexpected argument 'level1' (see --help)"},
        BadCommandLine{"MissingCount", {"--headless", "--ticks"}, "skyquill: --ticks expects a whole number after it"},
        BadCommandLine{"MissingTrace", {"--trace"}, "skyquill: --trace expects a file name or - after it"},
        BadCommandLine{"ValueIsAnotherFlag",
                       {"--script", "--headless"},
                       "skyquill: --script expects a file name, got '--headless'"},
        BadCommandLine{"EmptyFile", {"--prefs", ""}, "skyquill: --prefs expects a file name, got ''"},
        BadCommandLine{"WordForCount", {"--ticks", "x"}, "skyquill: --ticks expects a whole number, got 'x'"},
        BadCommandLine{"FractionForCount", {"--ticks", "1.5"}, "skyquill: --ticks expects a whole number, got '1.5'"},
        BadCommandLine{"TrailingLetters", {"--seed", "12abc"}, "skyquill: --seed expects a whole number, got '12abc'"},
        BadCommandLine{"TooLarge",
                       {"--at-tick", "99999999999999999999", "--screenshot", "a.png"},
                       "skyquill: --at-tick expects a whole number, got '99999999999999999999'"},
        BadCommandLine{
            "NegativeTicks", {"--ticks", "-5"}, "skyquill: --ticks expects a whole number of 0 or more, got '-5'"},
        BadCommandLine{
            "NegativeSeed", {"--seed", "-1"}, "skyquill: --seed expects a whole number of 0 or more, got '-1'"},
        BadCommandLine{
            "SceneTooHigh", {"--scene", "4"}, "skyquill: --scene expects a scene number from 0 to 3, got '4'"},
        BadCommandLine{
            "SceneNegative", {"--scene", "-1"}, "skyquill: --scene expects a scene number from 0 to 3, got '-1'"},
        BadCommandLine{"ReplayWithItsOwnSeed",
                       {"--replay", "run.replay", "--seed", "3"},
                       "skyquill: --replay plays the recorded run as it was: it takes none of --script, --autoplay, "
                       "--record, --seed, --scene, --prefs, --settings, --ticks"},
        BadCommandLine{"ReplayOnThePlayersPreferences",
                       {"--prefs", "mine.json", "--replay", "run.replay"},
                       "skyquill: --replay plays the recorded run as it was: it takes none of --script, --autoplay, "
                       "--record, --seed, --scene, --prefs, --settings, --ticks"},
        BadCommandLine{"ReplayFlownByThePlayer",
                       {"--replay", "run.replay", "--autoplay"},
                       "skyquill: --replay plays the recorded run as it was: it takes none of --script, --autoplay, "
                       "--record, --seed, --scene, --prefs, --settings, --ticks"},
        BadCommandLine{"RecordWithOtherSettings",
                       {"--record", "run.replay", "--settings", "mine.json"},
                       "skyquill: --record plays from the assets alone: drop --settings"},
        BadCommandLine{"ScreenshotNotPng",
                       {"--screenshot", "shot.jpg"},
                       "skyquill: --screenshot expects a file name ending in .png, got 'shot.jpg'"},
        BadCommandLine{"ScreenshotOnlyExtension",
                       {"--screenshot", ".png"},
                       "skyquill: --screenshot expects a file name ending in .png, got '.png'"},
        BadCommandLine{"SoundOutNotWav",
                       {"--headless", "--sound-out", "run.mp3"},
                       "skyquill: --sound-out expects a file name ending in .wav, got 'run.mp3'"},
        BadCommandLine{"SoundOutInTheWindow", {"--sound-out", "run.wav"}, "skyquill: --sound-out needs --headless"},
        BadCommandLine{"SoundOutOfThePlaytest",
                       {"--headless", "--playtest", "--sound-out", "run.wav"},
                       "skyquill: --sound-out records one run, not the playtest's many"},
        BadCommandLine{"BothPlayers",
                       {"--autoplay=casual", "--autoplay"},
                       "skyquill: --autoplay and --autoplay=casual: give one of them"},
        BadCommandLine{
            "OtherPlayer", {"--autoplay=novice"}, "skyquill: unknown option '--autoplay=novice' (see --help)"},
        BadCommandLine{"AtTickWithoutScreenshot",
                       {"--headless", "--at-tick", "60"},
                       "skyquill: --at-tick needs --screenshot FILE.png"}),
    [](const auto& row) { return row.param.name; });

// Were argv[0] not skipped, "skyquill" would be refused as a stray argument, just as 'level1' is
// in the table above.
TEST(CommandLine, SkipsTheProgramNameOfArgv) {
    const char* argv[] = {"skyquill", "--headless", "--ticks", "3"};
    // The count must match the array, program name included. Unlike the argv of main, this array
    // has no closing null pointer, so the count alone bounds the reading.
    ParseResult<Options> parsed = CommandLine::Parse(4, argv);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_TRUE(parsed.value().headless);
    EXPECT_EQ(parsed.value().ticks, 3);
}

// Looks for each flag together with its value's placeholder, so "--ticks N" fails if the usage
// text renames the N. A flag added to the parser has to be added to this list by hand.
TEST(CommandLine, UsageNamesEveryFlag) {
    const std::string usage = CommandLine::UsageText();
    for (const char* flag :
         {"--headless", "--ticks N", "--script FILE", "--trace FILE|-", "--seed N", "--prefs FILE", "--settings FILE",
          "--scene N", "--assets DIR", "--autoplay", "--autoplay=casual", "--screenshot FILE.png", "--at-tick N",
          "--sound-out FILE.wav", "--fps", "--playtest", "--help", "--version"}) {
        // An expectation, so the loop goes on after a miss and one run names all the listed flags
        // that are absent.
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace app
