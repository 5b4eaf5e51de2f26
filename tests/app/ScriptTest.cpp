/*
 * Checks how a whole script is read, from a string with Script::Parse and from disk with
 * Script::Load. The string tests cover what surrounds the commands: comments, blank lines, line
 * endings, quoting, the stored text and line number, and stopping at an error. The file tests
 * share a fixture that makes a folder before each test and removes it afterwards, and they check
 * that the file's path reaches the messages and that only regular files are read.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace app {
namespace {

ScriptValue ValueOf(const ScriptCommand& command) {
    if (const auto* set = std::get_if<SetCommand>(&command.action)) return set->value;
    // Only set and expect carry a value. For another command std::get throws
    // std::bad_variant_access, which fails the test.
    return std::get<ExpectCommand>(command.action).value;
}

TEST(Script, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const std::string text =
        "#! --scene 1 --seed 4\n"
        "# open the menu\n"
        "\n"
        "   \t\n"
        "tick 10   # let it settle\n"
        "\twait 0.5\n"
        "get MenuController#1.score # the second one\n"
        "#tick 99\n"
        "prefs";
    ParseResult<Script> script = Script::Parse(text, "menu.script");
    ASSERT_TRUE(script.ok()) << script.error();
    const std::vector<ScriptCommand>& commands = script.value().commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].line, 5);
    // The stored text has lost its comment and the spaces around it, as the next command loses its
    // leading tab.
    EXPECT_EQ(commands[0].text, "tick 10");
    EXPECT_EQ(commands[1].line, 6);
    EXPECT_EQ(commands[1].text, "wait 0.5");
    EXPECT_EQ(commands[2].line, 7);
    // The '#' joined to the name gives the instance, while the one after a space on the same line
    // starts a comment.
    EXPECT_EQ(std::get<GetCommand>(commands[2].action).field.instance, 1);
    EXPECT_EQ(commands[3].line, 9);
    EXPECT_TRUE(std::holds_alternative<PrefsCommand>(commands[3].action));
}

// A script without commands is valid, not an error.
TEST(Script, EmptyAndCommentOnlyTextsHaveNoCommands) {
    for (const char* text : {"", "\n\n", "# nothing yet\n#! --scene 2\n"}) {
        ParseResult<Script> script = Script::Parse(text, "empty.script");
        ASSERT_TRUE(script.ok()) << script.error();
        EXPECT_TRUE(script.value().commands().empty()) << text;
    }
}

TEST(Script, ReadsWindowsLineEndings) {
    ParseResult<Script> script = Script::Parse("tick 1\r\nload 2\r\n", "crlf.script");
    ASSERT_TRUE(script.ok()) << script.error();
    ASSERT_EQ(script.value().commands().size(), 2u);
    // Shows that the carriage return is dropped: left in, it would end the stored text.
    EXPECT_EQ(script.value().commands()[0].text, "tick 1");
    EXPECT_TRUE(script.value().commands()[1].action == ScriptAction(LoadCommand{2}));
}

struct QuotedCase {
    std::string line;
    std::string text;
};

TEST(Script, QuotedTextsKeepSpacesHashesAndEscapes) {
    const QuotedCase rows[] = {
        {"expect MenuController.perRoundText == \"Coins: 5 # per round\"", "Coins: 5 # per round"},
        {"set A.b \"He said \\\"hi\\\" \\\\ ok\" # a comment", "He said \"hi\" \\ ok"},
        {"expect A.b != \"#\"", "#"},
        {"expect A.b == \"\"", ""},
        {"set A.b \"  padded  \"", "  padded  "},
        {"set A.b \"true\"", "true"},
        {"set A.b \"3\"", "3"},
    };
    for (const QuotedCase& row : rows) {
        ParseResult<Script> script = Script::Parse(row.line, "q.script");
        ASSERT_TRUE(script.ok()) << script.error();
        EXPECT_EQ(ValueOf(script.value().commands().front()), ScriptValue::FromText(row.text)) << row.line;
    }
}

// The first '#' is inside the quotes and stays; the second starts the comment. Unlike the value,
// the stored text keeps its quotes.
TEST(Script, TrailingCommentIsLeftOutOfTheCommandText) {
    ParseResult<Script> script = Script::Parse("set A.b \"x # y\"   # why", "q.script");
    ASSERT_TRUE(script.ok()) << script.error();
    EXPECT_EQ(script.value().commands().front().text, "set A.b \"x # y\"");
}

TEST(Script, StopsAtTheFirstBadLine) {
    ParseResult<Script> script = Script::Parse("tick 1\n# fine\n\nload 9\njump\n", "tests/harness/menu.script");
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error(), "tests/harness/menu.script:4: expected 'load N', got 'load 9' (N must be from 0 to 3)");
}

TEST(Script, WhereNamesFileAndLine) {
    ParseResult<Script> script = Script::Parse("\n\ntick 3\n", "menu.script");
    ASSERT_TRUE(script.ok()) << script.error();
    const Script& parsed = script.value();
    EXPECT_EQ(parsed.Where(parsed.commands().front()), "menu.script:3");
}

class ScriptFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("skyquill_script_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& contents) {
        const std::filesystem::path file = folder_ / name;
        // The temporary stream closes at the end of this statement, so the contents are on file
        // before the path is returned and loaded.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(ScriptFile, LoadsEveryCommandAndNamesTheFile) {
    const std::filesystem::path file = Write("level.script", "load 1\nwait 2\nexpect sound ButtonClick\n");
    ParseResult<Script> script = Script::Load(file);
    ASSERT_TRUE(script.ok()) << script.error();
    EXPECT_EQ(script.value().fileName(), file.string());
    ASSERT_EQ(script.value().commands().size(), 3u);
    EXPECT_TRUE(script.value().commands()[2].action == ScriptAction(ExpectSoundCommand{"ButtonClick", true}));
}

TEST_F(ScriptFile, BadLineMessageNamesTheFile) {
    const std::filesystem::path file = Write("bad.script", "tick 1\ntouch 0 press 10 20\n");
    ParseResult<Script> script = Script::Load(file);
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error(),
              file.string() + ":2: expected 'touch ID down|move|up|cancel X Y', got 'touch 0 press 10 20'");
}

TEST_F(ScriptFile, MissingFileIsAnError) {
    const std::filesystem::path file = folder_ / "nowhere.script";
    ParseResult<Script> script = Script::Load(file);
    ASSERT_FALSE(script.ok());
    // Failures to open the file have no line number, unlike errors in its contents.
    EXPECT_EQ(script.error(), file.string() + ": cannot read the script: no such file");
}

TEST_F(ScriptFile, FolderIsAnError) {
    ParseResult<Script> script = Script::Load(folder_);
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error(), folder_.string() + ": cannot read the script: it is a folder");
}

// A FIFO would block the read for ever and the zero device never ends.
TEST_F(ScriptFile, OnlyARegularFileIsRead) {
    const std::filesystem::path fifo = folder_ / "pipe.script";
    // Without the FIFO in place, the load below would meet a missing file and give a different
    // message.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Both pairs must have the same type to form one list, hence the explicit path around the
    // device name.
    for (const auto& [file, kind] :
         {std::pair{fifo, "a FIFO"}, std::pair{std::filesystem::path("/dev/zero"), "a character device"}}) {
        ParseResult<Script> script = Script::Load(file);
        ASSERT_FALSE(script.ok()) << file;
        EXPECT_EQ(script.error(), file.string() + ": cannot read the script: it is " + kind + ", not a regular file");
    }
}

}  // namespace
}  // namespace app
