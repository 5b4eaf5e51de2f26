/*
 * Turns the program's arguments into an Options value or into one message ready to print. Two
 * tables pair flag names with their effect: a switch names the bool member to set, and a value
 * flag names a setter that checks its text. Parse walks the arguments once, looks each up in the
 * tables and stops at the first error; rules that involve several flags wait until all arguments
 * are read. Setters and checks share one convention: an empty FlagError means success, and a
 * filled one carries the whole message.
 */
#include "app/CommandLine.h"

#include "app/SceneNumbers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace app {
namespace {

using FlagError = std::optional<std::string>;
using ValueSetter = FlagError (*)(Options& options, std::string_view flag, std::string_view value);

std::string Message(std::string_view text) { return "skyquill: " + std::string(text); }

// With "--ticks", "a whole number" and "x" this gives "skyquill: --ticks expects a whole number,
// got 'x'".
std::string ExpectsMessage(std::string_view flag, std::string_view expects, std::string_view got) {
    return Message(std::string(flag) + " expects " + std::string(expects) + ", got '" + std::string(got) + "'");
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" ends short of `end` and fails, as does a number too big for T. Look at the result before
// `out`, since "12x" has already written 12 there.
template <class T> bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && !text.empty();
}

// Counts, ticks and seeds are 0 or more; "-5" gets a message that says so.
template <class T> FlagError ReadWholeNumber(std::string_view flag, std::string_view text, T& out) {
    // Reading as signed first lets a negative number get its own message even when T is unsigned,
    // where from_chars takes no minus sign. A seed above the int64_t range fails this first read,
    // counts as not negative, and is still accepted by the second read as uint64_t.
    int64_t signedValue = 0;
    const bool negative = ParseWhole(text, signedValue) && signedValue < 0;
    if (negative) return ExpectsMessage(flag, "a whole number of 0 or more", text);
    if (!ParseWhole(text, out)) return ExpectsMessage(flag, "a whole number", text);
    return std::nullopt;
}

// Only the name is lowered, so `extension` must be passed in lower case: "Shot.PNG" matches
// ".png". A name that is nothing but the extension is refused.
bool EndsWith(std::string_view name, std::string_view extension) {
    if (name.size() <= extension.size()) return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    // tolower is undefined for negative values, and a plain char may be negative, hence the cast.
    return std::equal(tail.begin(), tail.end(), extension.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

FlagError SetTicks(Options& options, std::string_view flag, std::string_view value) {
    int64_t ticks = 0;
    // The number goes into a local first, so the optional is filled only by a good value. A filled
    // optional means the flag was given, even with "--ticks 0".
    if (FlagError error = ReadWholeNumber(flag, value, ticks)) return error;
    options.ticks = ticks;
    return std::nullopt;
}

FlagError SetAtTick(Options& options, std::string_view flag, std::string_view value) {
    int64_t tick = 0;
    if (FlagError error = ReadWholeNumber(flag, value, tick)) return error;
    options.atTick = tick;
    return std::nullopt;
}

FlagError SetSeed(Options& options, std::string_view flag, std::string_view value) {
    if (FlagError error = ReadWholeNumber(flag, value, options.seed)) return error;
    // The default seed is 0, so the value alone cannot tell "--seed 0" from no flag at all; the
    // replay check needs to know.
    options.seedGiven = true;
    return std::nullopt;
}

static_assert(kFirstScene == 0 && kLastScene == 3, "the --scene message names the range");
// These texts serve both the flag table and the setters, so a missing value and a wrong one are
// described in the same words.
constexpr std::string_view kSceneExpects = "a scene number from 0 to 3";
constexpr std::string_view kScreenshotExpects = "a file name ending in .png";
constexpr std::string_view kSoundOutExpects = "a file name ending in .wav";

FlagError SetScene(Options& options, std::string_view flag, std::string_view value) {
    int scene = -1;
    // ParseWhole is called directly so that "-1", "4" and "two" all get the one message that names
    // the range.
    if (!ParseWhole(value, scene) || scene < kFirstScene || scene > kLastScene) {
        return ExpectsMessage(flag, kSceneExpects, value);
    }
    options.scene = scene;
    return std::nullopt;
}

// A flag whose value names a file or folder.
template <std::optional<std::filesystem::path> Options::*kField>
FlagError SetPath(Options& options, std::string_view, std::string_view value) {
    // The member is a template argument, so each instantiation is a plain function that fits
    // ValueSetter. The path is stored without asking whether it exists.
    options.*kField = std::filesystem::path(value);
    return std::nullopt;
}

FlagError SetTrace(Options& options, std::string_view, std::string_view value) {
    // Kept as text rather than a path because "-" stands for standard output. A single dash gets
    // this far because only a leading "--" makes a value look like a flag.
    options.trace = std::string(value);
    return std::nullopt;
}

FlagError SetScreenshot(Options& options, std::string_view flag, std::string_view value) {
    if (!EndsWith(value, ".png")) return ExpectsMessage(flag, kScreenshotExpects, value);
    options.screenshot = std::filesystem::path(value);
    return std::nullopt;
}

FlagError SetSoundOut(Options& options, std::string_view flag, std::string_view value) {
    if (!EndsWith(value, ".wav")) return ExpectsMessage(flag, kSoundOutExpects, value);
    options.soundOut = std::filesystem::path(value);
    return std::nullopt;
}

// A flag that takes no value; its presence sets the member to true.
struct SwitchFlag {
    std::string_view name;
    bool Options::*member;
};

// A flag that takes the next argument as its value. Parse uses `expects` when that argument is
// missing, empty or looks like a flag; otherwise the setter words its own error.
struct ValueFlag {
    std::string_view name;
    std::string_view expects;  // what the value should be, for messages
    ValueSetter set;
};

// Names are matched whole, so "--autoplay=casual" is a switch of its own and "--autoplay=" with
// another ending is an unknown option.
constexpr std::array kSwitchFlags{
    SwitchFlag{"--headless", &Options::headless},
    SwitchFlag{"--autoplay", &Options::autoplay},
    SwitchFlag{"--autoplay=casual", &Options::casual},
    SwitchFlag{"--playtest", &Options::playtest},
    SwitchFlag{"--fps", &Options::fps},
    SwitchFlag{"--help", &Options::help},
    SwitchFlag{"--version", &Options::version},
};

constexpr std::array kValueFlags{
    ValueFlag{"--ticks", "a whole number", SetTicks},
    ValueFlag{"--script", "a file name", SetPath<&Options::script>},
    ValueFlag{"--trace", "a file name or -", SetTrace},
    ValueFlag{"--seed", "a whole number", SetSeed},
    ValueFlag{"--prefs", "a file name", SetPath<&Options::prefs>},
    ValueFlag{"--settings", "a file name", SetPath<&Options::settings>},
    ValueFlag{"--assets", "a folder name", SetPath<&Options::assets>},
    ValueFlag{"--scene", kSceneExpects, SetScene},
    ValueFlag{"--screenshot", kScreenshotExpects, SetScreenshot},
    ValueFlag{"--at-tick", "a whole number", SetAtTick},
    ValueFlag{"--sound-out", kSoundOutExpects, SetSoundOut},
    ValueFlag{"--record", "a file name", SetPath<&Options::record>},
    ValueFlag{"--replay", "a file name", SetPath<&Options::replay>},
};

// Returns a pointer into the table itself, or null when no name is equal. The tables are namespace
// constants, so the pointer stays valid.
template <class Flag, std::size_t Count>
const Flag* FindFlag(const std::array<Flag, Count>& flags, std::string_view name) {
    auto found = std::find_if(flags.begin(), flags.end(), [name](const Flag& flag) { return flag.name == name; });
    return found == flags.end() ? nullptr : &*found;
}

// A value never looks like another flag: "--trace --headless" lacks its file.
bool IsFlagLike(std::string_view argument) { return argument.starts_with("--"); }

// A replay plays from its file alone, and a recording from the assets alone.
FlagError CheckReplayCombination(const Options& options) {
    // `casual` is tested beside `autoplay` because Parse folds the one into the other only after
    // these checks. An optional counts as soon as it is filled, whatever its value.
    const bool replayTakesOther = options.script || options.autoplay || options.casual || options.record ||
                                  options.seedGiven || options.scene || options.prefs || options.settings ||
                                  options.ticks;
    if (options.replay && replayTakesOther) {
        return Message(
            "--replay plays the recorded run as it was: it takes none of --script, --autoplay, "
            "--record, --seed, --scene, --prefs, --settings, --ticks");
    }
    if (options.record && options.settings) return Message("--record plays from the assets alone: drop --settings");
    return std::nullopt;
}

// The first broken rule is the one reported.
FlagError CheckCombination(const Options& options) {
    if (options.atTick && !options.screenshot) return Message("--at-tick needs --screenshot FILE.png");
    // The window plays to the sound device; only a run without one records.
    if (options.soundOut && !options.headless) return Message("--sound-out needs --headless");
    if (options.soundOut && options.playtest) return Message("--sound-out records one run, not the playtest's many");
    // This works only while the two switches are still separate: once Parse has folded `casual`
    // into `autoplay`, every casual run would look like both.
    if (options.autoplay && options.casual) return Message("--autoplay and --autoplay=casual: give one of them");
    if (FlagError error = CheckReplayCombination(options)) return error;
    return std::nullopt;
}

// A second value would silently win over the first: "--ticks 5 --ticks 7".
FlagError CheckGivenOnce(std::vector<std::string_view>& given, std::string_view flag) {
    // The list holds views, so the argument text must outlive the parse. "--autoplay" and
    // "--autoplay=casual" differ as names and pass here; CheckCombination refuses the pair.
    if (std::find(given.begin(), given.end(), flag) != given.end()) {
        return Message(std::string(flag) + " is given more than once; give it once");
    }
    given.push_back(flag);
    return std::nullopt;
}

}  // namespace

ParseResult<Options> CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
    return Parse(arguments);
}

ParseResult<Options> CommandLine::Parse(const std::vector<std::string_view>& arguments) {
    Options options;
    std::vector<std::string_view> given;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // Only known flags are checked for repeats, so an unknown one reaches the message for
        // unknown options below.
        if (FindFlag(kSwitchFlags, argument) || FindFlag(kValueFlags, argument)) {
            if (FlagError error = CheckGivenOnce(given, argument)) return ParseResult<Options>::Failure(*error);
        }
        if (const SwitchFlag* flag = FindFlag(kSwitchFlags, argument)) {
            options.*(flag->member) = true;
            continue;
        }
        const ValueFlag* flag = FindFlag(kValueFlags, argument);
        if (!flag) {
            const std::string_view what = IsFlagLike(argument) ? "unknown option '" : "unexpected argument '";
            return ParseResult<Options>::Failure(Message(std::string(what) + std::string(argument) + "' (see --help)"));
        }
        // The flag is the last argument, so there is nothing to read after it.
        if (index + 1 == arguments.size()) {
            return ParseResult<Options>::Failure(
                Message(std::string(flag->name) + " expects " + std::string(flag->expects) + " after it"));
        }
        // Advancing the index consumes the value, so the loop does not take it for an argument of
        // its own. In "--ticks 5 --fps" the flag is at 0, the value at 1, and the loop goes on at
        // 2.
        const std::string_view value = arguments[++index];
        // "-5" has a single dash and passes, which lets the setter answer with its message about
        // negative numbers.
        if (IsFlagLike(value) || value.empty()) {
            return ParseResult<Options>::Failure(ExpectsMessage(flag->name, flag->expects, value));
        }
        if (FlagError error = flag->set(options, flag->name, value)) return ParseResult<Options>::Failure(*error);
    }
    if (FlagError error = CheckCombination(options)) return ParseResult<Options>::Failure(*error);
    // Must follow CheckCombination. From here on `autoplay` is true for either player, and
    // `casual` tells which one flies.
    options.autoplay = options.autoplay || options.casual;
    return ParseResult<Options>::Success(std::move(options));
}

// Written by hand, not built from the flag tables: a flag added or renamed there must be changed
// here too.
std::string CommandLine::UsageText() {
    return "usage: skyquill                 play in a window\n"
           "       skyquill --headless [options]\n"
           "\n"
           "  --headless            run without a window or sound device\n"
           "  --ticks N             stop after N ticks of 1/60 s\n"
           "  --script FILE         play the commands of a script file\n"
           "  --trace FILE|-        write a JSON Lines trace to FILE or standard output\n"
           "  --seed N              seed the random numbers (0 or more)\n"
           "  --prefs FILE          keep the preferences in FILE\n"
           "  --settings FILE       read settings from FILE over the built-in ones\n"
           "  --scene N             start in scene N (0 menu, 1 to 3 levels)\n"
           "  --assets DIR          read scenes, prefabs and sounds from DIR\n"
           "  --autoplay            let the built-in player fly the level\n"
           "  --autoplay=casual     let the built-in player fly it with a person's limits\n"
           "  --playtest            measure every level with the built-in player and print a table\n"
           "  --screenshot FILE.png save a picture of the screen at the end\n"
           "  --at-tick N           take the screenshot at tick N instead\n"
           "  --sound-out FILE.wav  write the sound the speakers would get, 16-bit at the device's rate\n"
           "  --fps                 show the frame rate\n"
           "  --record FILE         write the run's input to a replay file\n"
           "  --replay FILE         play a replay file back (headless: print how it ended)\n"
           "  --help                print this text\n"
           "  --version             print the version and the assets' hash and folder\n"
           "\n"
           "In the window: the mouse or a finger is a touch. Up or W flaps up, Down or S dives,\n"
           "Space or Enter fires, Escape is the back key, P pauses inside a level, F11 toggles\n"
           "fullscreen. Watching a replay, Escape leaves.\n"
           "\n"
           "Exit codes: 0 ran to the end, 1 an expect line failed, 2 a bad command line, script or data file.\n";
}

}  // namespace app
