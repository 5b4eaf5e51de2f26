/*
 * Turns one tokenized script line into a typed command, or into a message that shows the accepted
 * forms. ScriptParser::Parse looks the first word up in the CommandForms table and hands a
 * TokenReader to that row's function, which takes the remaining words in order. The function
 * answers nullopt for a line it can't accept, and the reader may hold a note on the rule that was
 * broken; Parse joins the usages, the line's text and the note into the message. A new command
 * needs a struct in ScriptAction, a parse function and table row here, and an Execute overload in
 * ScriptRunner.
 */
#include "app/ScriptParser.h"

#include "app/SceneNumbers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>

namespace app {
namespace {

// Pairs a script word with its enum value for TokenReader::OneOf. The usages in CommandForms are
// written out by hand, so a word added to one of the arrays below must be added there as well.
template <class T> struct Choice {
    std::string_view word;
    T value;
};

constexpr std::array kTouchActions{
    Choice<TouchAction>{"down", TouchAction::Down},
    Choice<TouchAction>{"move", TouchAction::Move},
    Choice<TouchAction>{"up", TouchAction::Up},
    Choice<TouchAction>{"cancel", TouchAction::Cancel},
};

constexpr std::array kAdResults{
    Choice<AdResult>{"finished", AdResult::Finished},
    Choice<AdResult>{"skipped", AdResult::Skipped},
    Choice<AdResult>{"failed", AdResult::Failed},
};

constexpr std::array kShareResults{
    Choice<ShareResult>{"ok", ShareResult::Ok},
    Choice<ShareResult>{"cancel", ShareResult::Cancel},
    Choice<ShareResult>{"error", ShareResult::Error},
};

// With a lowest of 0, these maxima also mean "no real upper limit": the notes then say "0 or more"
// instead of a range that ends at the type's maximum.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
// Longer waits would not fit a tick count; nobody waits 30 million years.
constexpr double kLongestWaitSeconds = 1e15;

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c); }

// ASCII letters, digits and '_' whatever the locale: "a1" and "_x" pass, "1a" and "a-b" don't. The
// empty test comes first because front() needs a character.
bool IsIdentifier(std::string_view text) {
    if (text.empty() || !IsIdentifierStart(text.front())) return false;
    for (char c : text) {
        if (!IsIdentifierChar(c)) return false;
    }
    return true;
}

// Refuses empty text and signs, so it serves as a stricter gate where from_chars alone would take
// "-1".
bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// Members are field names, or list positions written as digits.
bool IsMember(std::string_view text) { return IsIdentifier(text) || IsDigits(text); }

// Accepts the text only when from_chars uses all of it: "12" gives 12, while "12x" stops at 'x'
// and gives nullopt, as does a value that overflows T. A leading '-' is read for signed types, a
// leading '+' is not.
template <class T> std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// strtod, held to what from_chars reads (no sign '+', spaces or hex), since
// the browser build's C++ library has no floating-point from_chars.
std::optional<double> ParseNumber(std::string_view text) {
    // The filter has to run before strtod, which would skip leading spaces and read "inf", "nan"
    // and "0x10". A '+' is refused just at the front, since the exponent in "1e+5" may carry one.
    if (text.empty() || text[0] == '+' || text.find_first_not_of("0123456789.-+eE") != std::string_view::npos) {
        return std::nullopt;
    }
    // strtod needs a terminating null, which a string_view doesn't promise.
    const std::string copy(text);
    char* stop = nullptr;
    // strtod doesn't clear errno on success, so an ERANGE left by an earlier call would refuse a
    // good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &stop);
    // Comparing `stop` with the end refuses leftovers, as in "1.2.3", and text without a number,
    // such as "-", where `stop` stays at the start. "1e999" is out of range.
    if (errno == ERANGE || stop != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Returns at least one part, even for empty text, so callers can use front() without a test. Empty
// pieces are kept: "a..b" gives "a", "" and "b", which lets callers refuse doubled or trailing
// separators. The parts are views into `text` and are valid as long as its characters are.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(separator, start);
        parts.push_back(text.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start));
        if (found == std::string_view::npos) return parts;
        start = found + 1;
    }
}

struct ComponentName {
    std::string name;
    int instance = 0;
};

// "Name" or "Name#K".
std::optional<ComponentName> ParseComponentName(std::string_view text) {
    const std::size_t hash = text.find('#');
    // Without a '#', `hash` is npos and substr takes the whole text.
    const std::string_view name = text.substr(0, hash);
    if (!IsIdentifier(name)) return std::nullopt;
    if (hash == std::string_view::npos) return ComponentName{std::string(name), 0};
    const std::string_view instanceText = text.substr(hash + 1);
    // Comes before ParseWhole, which would accept "-1". "Name#" fails here as well; digits beyond
    // the int range fail in ParseWhole.
    if (!IsDigits(instanceText)) return std::nullopt;
    const std::optional<int> instance = ParseWhole<int>(instanceText);
    if (!instance) return std::nullopt;
    return ComponentName{std::string(name), *instance};
}

// Reads the words after the command word, one kind at a time. A reader that
// meets a word of the wrong kind answers nullopt; the command's parser then
// rejects the line with its usage. A well-formed word that breaks a rule
// (a scene out of range) leaves a note that the message adds.
class TokenReader {
public:
    // Keeps a reference, so the tokens must outlive the reader. They must include the command
    // word: next_ starts at 1 and AtEnd tests for equality with the size, which an empty list
    // would not meet.
    explicit TokenReader(const std::vector<ScriptToken>& tokens) : tokens_(tokens) {}

    bool AtEnd() const { return next_ == tokens_.size(); }
    const std::string& note() const { return note_; }
    // The first note wins, so the message gives one reason at most.
    void Note(std::string note) {
        if (note_.empty()) note_ = std::move(note);
    }

    // nullopt means either the end of the line or a quoted token. That is why quoted text can't
    // pass for a keyword, number or path; Value alone accepts it. The view refers to the token's
    // own text and stays valid after next_ moves on.
    std::optional<std::string_view> PeekWord() const {
        if (AtEnd() || tokens_[next_].quoted) return std::nullopt;
        return tokens_[next_].text;
    }

    // Uses the word up even when the caller then can't convert it, so such a caller must refuse
    // the line instead of trying another reading.
    std::optional<std::string_view> Word() {
        std::optional<std::string_view> word = PeekWord();
        if (word) ++next_;
        return word;
    }

    // Takes the next word when it is exactly `keyword`.
    bool Keyword(std::string_view keyword) {
        // An empty optional differs from every keyword, so at the line's end or at a quoted token
        // this answers false and stays in place.
        if (PeekWord() != keyword) return false;
        ++next_;
        return true;
    }

    template <class T, std::size_t Count> std::optional<T> OneOf(const std::array<Choice<T>, Count>& choices) {
        const std::optional<std::string_view> word = PeekWord();
        for (const Choice<T>& choice : choices) {
            if (word == choice.word) {
                ++next_;
                return choice.value;
            }
        }
        return std::nullopt;
    }

    // Reads a whole number from `lowest` to `highest`, both included. A missing word or one that
    // isn't a whole number fails without a note, because the usage says enough; a number that is
    // merely out of bounds leaves a note naming the limit.
    std::optional<int64_t> WholeNumber(std::string_view name, int64_t lowest, int64_t highest) {
        const std::optional<std::string_view> word = Word();
        const std::optional<int64_t> value = word ? ParseWhole<int64_t>(*word) : std::nullopt;
        if (!value) {
            // ParseWhole doesn't tell overflow from nonsense, but a word of digits alone can fail
            // only by overflow. "tick 99999999999999999999" thus notes "N is too large, at most
            // 9223372036854775807". A negative number that overflows has a '-' and gets no note.
            if (word && IsDigits(*word)) Note(TooLargeNote(name, highest));
            return std::nullopt;
        }
        if (*value < lowest || *value > highest) {
            // Picks the clearer wording. With limits 0 and kIntMax, 3000000000 gives "ID is too
            // large, at most 2147483647" and -1 gives "ID must be 0 or more". With kIntMin and
            // kIntMax, 3000000000 gives "INT must be from -2147483648 to 2147483647".
            const bool onlyCapped = lowest == 0 && (highest == kInt64Max || highest == kIntMax);
            Note(onlyCapped && *value > highest ? TooLargeNote(name, highest) : RangeNote(name, lowest, highest));
            return std::nullopt;
        }
        return value;
    }

    std::optional<double> Number() {
        const std::optional<std::string_view> word = Word();
        return word ? ParseNumber(*word) : std::nullopt;
    }

    std::optional<FieldPath> Field() {
        const std::optional<std::string_view> word = Word();
        return word ? ScriptParser::ParseField(*word) : std::nullopt;
    }

    // "Component.Operation" and an optional whole-number argument.
    std::optional<OperationRef> Operation() {
        const std::optional<std::string_view> word = Word();
        if (!word) return std::nullopt;
        const std::vector<std::string_view> parts = Split(*word, '.');
        std::optional<ComponentName> component = ParseComponentName(parts.front());
        // Exactly two parts: "A" and "A.b.c" are both refused, and unlike a field path the second
        // part can't be digits.
        if (!component || parts.size() != 2 || !IsIdentifier(parts[1])) return std::nullopt;
        OperationRef operation{std::move(component->name), component->instance, std::string(parts[1]), std::nullopt};
        // Leaves the argument empty instead of 0, because ScriptRunner looks up a different form
        // of the operation when an argument is given.
        if (AtEnd()) return operation;
        const std::optional<int64_t> argument = WholeNumber("INT", kIntMin, kIntMax);
        if (!argument) return std::nullopt;
        operation.argument = static_cast<int>(*argument);
        return operation;
    }

    // A number, true, false or a "quoted text".
    std::optional<ScriptValue> Value() {
        // Quoted tokens are tested first, so "true" or "5" in quotes is text, while the bare words
        // are a bool and a number.
        if (!AtEnd() && tokens_[next_].quoted) return ScriptValue::FromText(tokens_[next_++].text);
        const std::optional<std::string_view> word = Word();
        if (!word) return std::nullopt;
        if (*word == "true" || *word == "false") return ScriptValue::FromBool(*word == "true");
        const std::optional<double> number = ParseNumber(*word);
        if (!number) return std::nullopt;
        return ScriptValue::FromNumber(*number);
    }

private:
    // Inside the class this name hides the free IsDigits; both apply the same rule.
    static bool IsDigits(std::string_view word) {
        return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    static std::string TooLargeNote(std::string_view name, int64_t highest) {
        return std::string(name) + " is too large, at most " + std::to_string(highest);
    }

    static std::string RangeNote(std::string_view name, int64_t lowest, int64_t highest) {
        const std::string subject = std::string(name) + " must be ";
        if (lowest == 0 && (highest == kInt64Max || highest == kIntMax)) return subject + "0 or more";
        return subject + "from " + std::to_string(lowest) + " to " + std::to_string(highest);
    }

    const std::vector<ScriptToken>& tokens_;
    std::size_t next_ = 1;  // past the command word
    std::string note_;
};

using CommandParser = std::optional<ScriptAction> (*)(TokenReader& in);

std::optional<ScriptAction> ParseTick(TokenReader& in) {
    const std::optional<int64_t> tick = in.WholeNumber("N", 0, kInt64Max);
    // The parse functions test AtEnd after their last word, since extra words would otherwise be
    // dropped without a message.
    if (!tick || !in.AtEnd()) return std::nullopt;
    return TickCommand{*tick};
}

std::optional<ScriptAction> ParseWait(TokenReader& in) {
    const std::optional<double> seconds = in.Number();
    if (!seconds || !in.AtEnd()) return std::nullopt;
    if (*seconds < 0.0) {
        in.Note("SECONDS must be 0 or more");
        return std::nullopt;
    }
    if (*seconds > kLongestWaitSeconds) {
        in.Note("SECONDS must be at most 1e15");
        return std::nullopt;
    }
    // Rounds to the nearest tick: 0.5 gives 30, 0.02 gives 1 (from 1.2) and 0.005 gives 0 (from
    // 0.3). The cap above keeps the product at 6e16 or less, which int64_t holds.
    return WaitCommand{*seconds, std::llround(*seconds * 60.0)};
}

std::optional<ScriptAction> ParseLoad(TokenReader& in) {
    const std::optional<int64_t> scene = in.WholeNumber("N", kFirstScene, kLastScene);
    if (!scene || !in.AtEnd()) return std::nullopt;
    return LoadCommand{static_cast<int>(*scene)};
}

// Converting a double beyond float's range is undefined behaviour, so ParseTouch asks this before
// its casts. 1e39 is refused, for example.
bool FitsFloat(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

std::optional<ScriptAction> ParseTouch(TokenReader& in) {
    const std::optional<int64_t> id = in.WholeNumber("ID", 0, kIntMax);
    // Each read happens only if the one before it succeeded. A present `y` therefore proves that
    // id, action and x are present too, and the final test has to look at `y` before it
    // dereferences `x`.
    const std::optional<TouchAction> action = id ? in.OneOf(kTouchActions) : std::nullopt;
    const std::optional<double> x = action ? in.Number() : std::nullopt;
    const std::optional<double> y = x ? in.Number() : std::nullopt;
    if (!y || !in.AtEnd() || !FitsFloat(*x) || !FitsFloat(*y)) return std::nullopt;
    return TouchCommand{static_cast<int>(*id), *action, static_cast<float>(*x), static_cast<float>(*y)};
}

std::optional<ScriptAction> ParseKey(TokenReader& in) {
    if (!in.Keyword("back") || !in.AtEnd()) return std::nullopt;
    return BackKeyCommand{};
}

// "/Canvas/Menu/Play": a rooted path of non-empty object names.
bool IsObjectPath(std::string_view text) {
    if (!text.starts_with('/')) return false;
    // "/" alone splits into one empty name and is refused, as are "//A" and "/A/".
    for (std::string_view name : Split(text.substr(1), '/')) {
        if (name.empty()) return false;
    }
    return true;
}

std::optional<ScriptAction> ParsePress(TokenReader& in) {
    const std::optional<std::string_view> first = in.PeekWord();
    // The leading '/' settles the form, since a component name can't begin with one. A malformed
    // path is refused without being tried as an operation.
    if (first && first->starts_with('/')) {
        in.Word();
        if (!IsObjectPath(*first) || !in.AtEnd()) return std::nullopt;
        return PressPathCommand{std::string(*first)};
    }
    std::optional<OperationRef> operation = in.Operation();
    if (!operation || !in.AtEnd()) return std::nullopt;
    return PressOperationCommand{std::move(*operation)};
}

std::optional<ScriptAction> ParseCall(TokenReader& in) {
    std::optional<OperationRef> operation = in.Operation();
    if (!operation || !in.AtEnd()) return std::nullopt;
    return CallCommand{std::move(*operation)};
}

// The action, when nothing follows on the line.
std::optional<ScriptAction> AtLineEnd(const TokenReader& in, ScriptAction action) {
    if (!in.AtEnd()) return std::nullopt;
    return action;
}

std::optional<ScriptAction> ParseAd(TokenReader& in) {
    // Keyword uses the word up on a match, so each form has to be decided in its own branch: "ad
    // ready now" is refused by AtLineEnd and not tried as "ad result".
    if (in.Keyword("ready")) return AtLineEnd(in, AdReadyCommand{true});
    if (in.Keyword("notready")) return AtLineEnd(in, AdReadyCommand{false});
    if (!in.Keyword("result")) return std::nullopt;
    const std::optional<AdResult> result = in.OneOf(kAdResults);
    if (!result || !in.AtEnd()) return std::nullopt;
    return AdResultCommand{*result};
}

std::optional<ScriptAction> ParseShare(TokenReader& in) {
    if (!in.Keyword("result")) return std::nullopt;
    const std::optional<ShareResult> result = in.OneOf(kShareResults);
    if (!result || !in.AtEnd()) return std::nullopt;
    return ShareResultCommand{*result};
}

std::optional<ScriptAction> ParseGet(TokenReader& in) {
    std::optional<FieldPath> field = in.Field();
    if (!field || !in.AtEnd()) return std::nullopt;
    return GetCommand{std::move(*field)};
}

std::optional<ScriptAction> ParseSet(TokenReader& in) {
    std::optional<FieldPath> field = in.Field();
    // Read only when the field was accepted, so a present value proves that the field is present
    // too.
    std::optional<ScriptValue> value = field ? in.Value() : std::nullopt;
    if (!value || !in.AtEnd()) return std::nullopt;
    return SetCommand{std::move(*field), std::move(*value)};
}

std::optional<ScriptAction> ParsePrefs(TokenReader& in) {
    if (!in.AtEnd()) return std::nullopt;
    return PrefsCommand{};
}

std::optional<ScriptAction> ParseExpectSound(TokenReader& in, bool requested) {
    // The name must be a bare word; a quoted one is refused.
    const std::optional<std::string_view> name = in.Word();
    if (!name || !in.AtEnd()) return std::nullopt;
    return ExpectSoundCommand{std::string(*name), requested};
}

std::optional<ScriptAction> ParseExpect(TokenReader& in) {
    if (in.Keyword("sound")) return ParseExpectSound(in, true);
    // After "no" the word "sound" must follow. Neither keyword can hide a field path, because a
    // path has a '.' and Keyword compares the whole word.
    if (in.Keyword("no")) return in.Keyword("sound") ? ParseExpectSound(in, false) : std::nullopt;
    std::optional<FieldPath> field = in.Field();
    const std::optional<std::string_view> symbol = field ? in.Word() : std::nullopt;
    const std::optional<CompareOp> op = symbol ? ParseCompareOp(*symbol) : std::nullopt;
    std::optional<ScriptValue> value = op ? in.Value() : std::nullopt;
    if (!value || !in.AtEnd()) return std::nullopt;
    // Tested once the line is known to be well formed, so the note names the one thing wrong with
    // it. Text and bools remain allowed with the other operators.
    if (IsOrdering(*op) && value->kind != ScriptValue::Kind::Number) {
        in.Note("only numbers compare with <, <=, > or >=");
        return std::nullopt;
    }
    return ExpectCommand{std::move(*field), *op, std::move(*value)};
}

// A row of the command table. `usages` is text for messages and nothing ties it to `parse`, so the
// two have to be changed together.
struct CommandForm {
    std::string_view word;
    std::vector<std::string_view> usages;
    CommandParser parse;
};

// Built on the first call and kept, so references and views into it stay valid. The order of the
// rows is the order in which an unknown command's message lists the words.
const std::vector<CommandForm>& CommandForms() {
    static const std::vector<CommandForm> forms{
        {"tick", {"tick N"}, ParseTick},
        {"wait", {"wait SECONDS"}, ParseWait},
        {"load", {"load N"}, ParseLoad},
        {"touch", {"touch ID down|move|up|cancel X Y"}, ParseTouch},
        {"key", {"key back"}, ParseKey},
        {"press", {"press Component.Operation [INT]", "press /path/to/control"}, ParsePress},
        {"call", {"call Component.Operation [INT]"}, ParseCall},
        {"ad", {"ad ready|notready", "ad result finished|skipped|failed"}, ParseAd},
        {"share", {"share result ok|cancel|error"}, ParseShare},
        {"get", {"get Component.field[.sub]"}, ParseGet},
        {"set", {"set Component.field VALUE"}, ParseSet},
        {"prefs", {"prefs"}, ParsePrefs},
        {"expect", {"expect Component.field[.sub] OP VALUE", "expect sound NAME", "expect no sound NAME"}, ParseExpect},
    };
    return forms;
}

// "a", "a or b", "a, b or c"; each item in quotes when `quote`.
std::string JoinAlternatives(const std::vector<std::string_view>& items, bool quote) {
    const std::string mark = quote ? "'" : "";
    std::string joined;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // The separator goes in front of each item after the first. Of three items, index 1 gets
        // ", " and index 2 gets " or ", as 2 + 1 equals the size.
        if (index > 0) joined += index + 1 == items.size() ? " or " : ", ";
        joined += mark + std::string(items[index]) + mark;
    }
    return joined;
}

std::string UnknownCommandMessage(const ScriptToken& word) {
    std::vector<std::string_view> words;
    for (const CommandForm& form : CommandForms()) words.push_back(form.word);
    return "unknown command '" + word.text + "'; a line starts with " + JoinAlternatives(words, false);
}

// For "wait -1" this gives "expected 'wait SECONDS', got 'wait -1' (SECONDS must be 0 or more)".
std::string FormMessage(const CommandForm& form, const ScriptTokens& line, const std::string& note) {
    std::string message = "expected " + JoinAlternatives(form.usages, true) + ", got '" + line.text + "'";
    if (!note.empty()) message += " (" + note + ")";
    return message;
}

}  // namespace

// "A#1.b.0" gives component "A", instance 1 and members {"b", "0"}. "A" is refused for having no
// member, and "A..b" for an empty one. This checks spelling alone; whether the component or field
// exists shows when the command runs.
std::optional<FieldPath> ScriptParser::ParseField(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, '.');
    std::optional<ComponentName> component = ParseComponentName(parts.front());
    if (!component || parts.size() < 2) return std::nullopt;
    FieldPath field{std::move(component->name), component->instance, {}};
    for (std::string_view member : std::span(parts).subspan(1)) {
        if (!IsMember(member)) return std::nullopt;
        field.members.emplace_back(member);
    }
    return field;
}

ParseResult<ScriptAction> ScriptParser::Parse(const ScriptTokens& line) {
    // Must come first: front() needs a token, and TokenReader relies on the command word being
    // there.
    if (line.tokens.empty()) return ParseResult<ScriptAction>::Failure("expected a command, got an empty line");
    const ScriptToken& word = line.tokens.front();
    for (const CommandForm& form : CommandForms()) {
        // A quoted first word matches no row and so ends as an unknown command.
        if (word.quoted || word.text != form.word) continue;
        TokenReader reader(line.tokens);
        std::optional<ScriptAction> action = form.parse(reader);
        // The matching row decides the result; no later row is tried after its parser refuses the
        // line.
        if (!action) return ParseResult<ScriptAction>::Failure(FormMessage(form, line, reader.note()));
        return ParseResult<ScriptAction>::Success(std::move(*action));
    }
    return ParseResult<ScriptAction>::Failure(UnknownCommandMessage(word));
}

}  // namespace app
