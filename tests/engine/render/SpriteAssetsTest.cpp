// The sprite art under assets/sprites: every sprite a scene or prefab names
// must exist, and every SVG must be one the game's loader (nanosvg through
// SDL2_image) draws as meant.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build supplies the directory as a macro, so the tests do not depend on the working directory
// if it is an absolute path.
const fs::path kAssets = SKYQUILL_ASSETS_DIR;

// Binary mode keeps the bytes as stored, so the byte positions in XmlReader's messages match the
// file. A file that cannot be opened yields an empty string, which the callers then report as
// invalid JSON or as having no root element.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The extension includes its dot. A missing root gives an empty list, because the directory
// iterator would throw on it; the tests check for emptiness themselves. The order of the files is
// unspecified.
std::vector<fs::path> FilesWithExtension(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    return files;
}

// The size test has to come first: with a shorter text the unsigned subtraction would wrap and
// compare() would throw.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Sprite names in a scene or prefab: "sprite" (SpriteRenderer, Image) and
// "frames" (PlayAnimationOnce) fields, and any field named like them.
void CollectSpriteNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_array()) {
        for (const auto& item : node) CollectSpriteNames(item, names);
        return;
    }
    // Strings, numbers and the like end the recursion; a string counts only through the key that
    // holds it, which is examined below.
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        // The comparison is case-sensitive, so the plain "sprite" needs its own test beside
        // suffixes such as the one in "burstSprite".
        const bool oneSprite = key == "sprite" || EndsWith(key, "Sprite");
        const bool spriteList = key == "frames" || EndsWith(key, "Frames") || EndsWith(key, "Sprites");
        // An empty string stands for no sprite and must not be looked up as a file.
        if (oneSprite && value.is_string() && !value.get<std::string>().empty()) names.insert(value.get<std::string>());
        if (spriteList && value.is_array())
            for (const auto& frame : value)
                if (frame.is_string()) names.insert(frame.get<std::string>());
        // Values are searched whatever their key is, since components and children nest to any
        // depth.
        CollectSpriteNames(value, names);
    }
}

// One element of an SVG file, with its attributes.
struct XmlElement {
    std::string name;
    // Values are kept as written in the file, with entities checked but not decoded.
    std::map<std::string, std::string> attributes;
};

// A small well-formedness reader: elements, attributes, comments, the XML
// declaration, character data and the predefined entities. Collects every
// element in document order; stops at the first fault.
class XmlReader {
public:
    // The reader keeps a reference and not a copy, so the string must outlive it.
    explicit XmlReader(const std::string& text) : text_(text) {}

    // The skipping helpers return nothing, so their faults show up only in error_, which is why it
    // is tested after each of them. ReadElement() expects to stand on the '<' and reads the whole
    // tree below it. A DOCTYPE is refused, because '!' cannot start an element name.
    bool Read() {
        SkipProlog();
        if (!error_.empty()) return false;
        if (!Peek('<')) return Fail("no root element");
        if (!ReadElement()) return false;
        SkipMisc();
        if (!error_.empty()) return false;
        // Trailing space and comments are already skipped, so whatever remains is stray text or a
        // second root, as in "<svg></svg><svg/>".
        if (pos_ != text_.size()) return Fail("content after the root element");
        return true;
    }

    // The list is complete only after Read() has returned true; after a fault it holds the
    // elements recorded up to that point.
    const std::vector<XmlElement>& Elements() const { return elements_; }
    const std::string& Error() const { return error_; }

private:
    // Only the first fault is kept, as it is the real cause. Returning false lets callers write
    // "return Fail(...)". The byte given is where pos_ stands, which may be the start of the
    // faulty piece and not the exact character.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why + " (at byte " + std::to_string(pos_) + ")";
        return false;
    }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    // compare() accepts a position equal to the size but throws beyond it, so pos_ must never run
    // past the end of the text.
    bool StartsWith(const std::string& s) const { return text_.compare(pos_, s.size(), s) == 0; }
    void SkipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // On failure pos_ stays put, so the message points at the opening that is never closed.
    bool SkipPast(const std::string& end, const std::string& what) {
        const auto found = text_.find(end, pos_);
        if (found == std::string::npos) return Fail("unterminated " + what);
        pos_ = found + end.size();
        return true;
    }
    void SkipProlog() {
        SkipSpace();
        // The result can be ignored: after a failure pos_ still stands on "<?xml", SkipMisc()
        // finds no comment there, and Read() sees error_.
        if (StartsWith("<?xml")) SkipPast("?>", "XML declaration");
        SkipMisc();
    }
    // Space and comments may alternate, so the loop runs until neither follows. It also stops at a
    // broken comment and leaves error_ set for Read().
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith("<!--")) {
                if (!SkipComment()) return;
            } else {
                return;
            }
        }
    }
    bool SkipComment() {
        pos_ += 4;
        // XML forbids "--" inside a comment, so the first one found must already belong to the
        // closing "-->". Both "<!-- a -- b -->" and "<!-- a --->" are therefore refused.
        const auto end = text_.find("--", pos_);
        if (end == std::string::npos) return Fail("unterminated comment");
        if (text_.compare(end, 3, "-->") != 0) return Fail("'--' inside a comment");
        pos_ = end + 3;
        return true;
    }
    static bool NameChar(char c) {
        // The cast matters because isalnum() is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.';
    }
    // Returns an empty string without moving when the first character cannot start a name; callers
    // treat that as a fault. A colon is accepted after the first character, so "xlink:href" is
    // read as one name.
    std::string ReadName() {
        const auto start = pos_;
        if (pos_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            while (pos_ < text_.size() && NameChar(text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }
    bool CheckEntities(const std::string& chars) {
        static const std::regex entity("&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9a-fA-F]+);");
        for (auto at = chars.find('&'); at != std::string::npos; at = chars.find('&', at + 1)) {
            std::smatch match;
            const std::string rest = chars.substr(at);
            // match_continuous ties the match to the '&' under test. Without it, the bare '&' in
            // "a & b &lt; c" would pass thanks to the valid entity further on.
            if (!std::regex_search(rest, match, entity, std::regex_constants::match_continuous))
                return Fail("bad entity or bare '&'");
        }
        return true;
    }
    // Stops on '>' or '/' without consuming it, so that ReadElement() can tell an empty element
    // from one with content.
    bool ReadAttributes(XmlElement& element) {
        for (;;) {
            const auto before = pos_;
            SkipSpace();
            if (Peek('>') || Peek('/')) return true;
            // If no space was skipped and the tag does not end, two pieces touch, as in
            // a="1"b="2".
            if (pos_ == before) return Fail("attributes must be separated by space");
            const auto name = ReadName();
            if (name.empty()) return Fail("bad attribute name in <" + element.name + ">");
            SkipSpace();
            if (!Peek('=')) return Fail("attribute '" + name + "' has no value");
            ++pos_;
            SkipSpace();
            if (!Peek('"') && !Peek('\'')) return Fail("attribute '" + name + "' is not quoted");
            const char quote = text_[pos_++];
            // The value ends at the same kind of quote that opened it, so the other kind may
            // appear inside.
            const auto end = text_.find(quote, pos_);
            if (end == std::string::npos) return Fail("unterminated value of '" + name + "'");
            const auto value = text_.substr(pos_, end - pos_);
            if (value.find('<') != std::string::npos) return Fail("'<' inside the value of '" + name + "'");
            if (!CheckEntities(value)) return false;
            // emplace() refuses a key that is already there, which is how a repeated attribute is
            // noticed.
            if (!element.attributes.emplace(name, value).second) return Fail("attribute '" + name + "' repeated");
            pos_ = end + 1;
        }
    }
    // Together with ReadContent() this forms a recursive descent: each nested element adds one
    // call of both, and a false result travels straight back up to Read().
    bool ReadElement() {
        ++pos_;  // '<'
        XmlElement element;
        element.name = ReadName();
        if (element.name.empty()) return Fail("bad element name");
        if (!ReadAttributes(element)) return false;
        // Recording the element before its content gives document order and puts the root first,
        // which SvgProblems() relies on.
        elements_.push_back(element);
        if (StartsWith("/>")) {
            pos_ += 2;
            return true;
        }
        ++pos_;  // '>'
        return ReadContent(element.name);
    }
    // Each round takes the character data up to the next '<' and then handles a comment, a closing
    // tag or a child element. Only the closing tag ends the loop successfully. Running out of '<'
    // means the file was cut off while this element was open.
    bool ReadContent(const std::string& open) {
        for (;;) {
            const auto next = text_.find('<', pos_);
            if (next == std::string::npos) return Fail("<" + open + "> is never closed");
            // The check runs before pos_ moves, so a bad entity is reported at the start of its
            // stretch of text.
            if (!CheckEntities(text_.substr(pos_, next - pos_))) return false;
            pos_ = next;
            if (StartsWith("<!--")) {
                if (!SkipComment()) return false;
            } else if (StartsWith("</")) {
                pos_ += 2;
                const auto close = ReadName();
                SkipSpace();
                // Elements must close in reverse order of opening: in "<g><circle/></svg>" the
                // inner g meets </svg> and is reported as closed by it.
                if (close != open || !Peek('>')) return Fail("<" + open + "> closed by </" + close + ">");
                ++pos_;
                return true;
            } else if (!ReadElement()) {
                return false;
            }
        }
    }

    const std::string& text_;
    // The one cursor shared by the reading methods; each leaves it just behind what it has
    // consumed.
    std::size_t pos_ = 0;
    std::vector<XmlElement> elements_;
    // Empty as long as no fault has been found.
    std::string error_;
};

bool ParseNumbers(const std::string& text, std::vector<double>& numbers) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream in(spaced);
    double number = 0.0;
    while (in >> number) numbers.push_back(number);
    // Reading stops at the first thing that is not a number. The end of the stream has been
    // reached only if everything was consumed, so "0 0 64 64" passes and "0 0 64 x" does not.
    return in.eof();
}

// Returns the fault, or an empty string when the box is usable. The numbers are left, top, width
// and height, so "0 0 64 0" has no area, while negative origins are fine.
std::string CheckViewBox(const XmlElement& root) {
    const auto found = root.attributes.find("viewBox");
    if (found == root.attributes.end()) return "the <svg> has no viewBox";
    std::vector<double> box;
    if (!ParseNumbers(found->second, box) || box.size() != 4) return "the viewBox is not four numbers";
    if (box[2] <= 0.0 || box[3] <= 0.0) return "the viewBox has no area";
    return {};
}

// Elements the loader cannot draw, or draws in a way the art does not mean.
const std::set<std::string> kUndrawable = {"text",          "tspan",    "textPath", "image", "filter",
                                           "mask",          "clipPath", "style",    "use",   "pattern",
                                           "foreignObject", "symbol",   "marker",   "script"};

// Gradient coordinates in bounding-box units must be percentages: the loader
// reads a plain number there as user units, so "x2=1" spans one pixel.
void CheckGradientUnits(const XmlElement& element, std::vector<std::string>& problems) {
    if (element.name != "linearGradient" && element.name != "radialGradient") return;
    const auto units = element.attributes.find("gradientUnits");
    // Only user-space gradients are exempt. Without the attribute SVG defaults to bounding-box
    // units, so such a gradient is checked as well.
    if (units != element.attributes.end() && units->second == "userSpaceOnUse") return;
    for (const char* coordinate : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        const auto value = element.attributes.find(coordinate);
        if (value != element.attributes.end() && !EndsWith(value->second, "%"))
            problems.push_back("gradient coordinate " + std::string(coordinate) + "=\"" + value->second +
                               "\" is not a percentage");
    }
}

// Everything wrong with one SVG file; empty when the loader draws it as meant.
std::vector<std::string> SvgProblems(const std::string& text) {
    XmlReader reader(text);
    // After a syntax fault the element list is incomplete, and further checks would only add
    // misleading reports.
    if (!reader.Read()) return {"not well-formed XML: " + reader.Error()};
    const auto& elements = reader.Elements();
    std::vector<std::string> problems;
    // A successful Read() has recorded at least the root, so front() exists. With another root the
    // SVG checks have no meaning, hence the early return.
    if (elements.front().name != "svg") return {"the root element is <" + elements.front().name + ">, not <svg>"};
    if (auto viewBox = CheckViewBox(elements.front()); !viewBox.empty()) problems.push_back(viewBox);

    // References are gathered first and compared after the loop, because an element may refer to
    // an id that is defined later in the file.
    std::set<std::string> ids;
    std::vector<std::string> references;
    // Captures the bare id: "url(#g)" gives "g".
    static const std::regex url(R"(url\(\s*#([^)\s]+)\s*\))");
    for (const auto& element : elements) {
        if (kUndrawable.count(element.name)) problems.push_back("<" + element.name + "> is not drawn by the loader");
        CheckGradientUnits(element, problems);
        for (const auto& [name, value] : element.attributes) {
            if (name == "id" && !ids.insert(value).second) problems.push_back("id '" + value + "' repeated");
            if ((name == "href" || name == "xlink:href") && value.rfind('#', 0) != 0)
                problems.push_back("external reference " + value);
            if (name == "href" || name == "xlink:href") references.push_back(value.substr(1));
            // Every attribute is searched, not just fill and stroke, and one value may contain
            // several references.
            for (std::sregex_iterator it(value.begin(), value.end(), url), end; it != end; ++it)
                references.push_back((*it)[1]);
        }
    }
    for (const auto& reference : references)
        if (!ids.count(reference)) problems.push_back("url(#" + reference + ") names no element");
    return problems;
}

// Each line starts with its own line break, so the result can be appended directly to a message.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines) joined += "\n  " + line;
    return joined;
}

TEST(SpriteAssetsTest, EverySpriteThatAScenePrefabNamesHasAnSvg) {
    // Keyed by sprite name, so a sprite missing from several files is reported once with all its
    // users. The ordered containers also keep the report stable although the directory order is
    // not.
    std::map<std::string, std::set<std::string>> usersOfMissing;
    std::size_t namesSeen = 0;
    std::vector<fs::path> dataFiles = FilesWithExtension(kAssets / "scenes", ".json");
    const auto prefabs = FilesWithExtension(kAssets / "prefabs", ".json");
    dataFiles.insert(dataFiles.end(), prefabs.begin(), prefabs.end());
    for (const auto& file : dataFiles) {
        // The last argument turns exceptions off; a syntax error then gives a discarded value,
        // which the assertion reports with the file name.
        const auto data = nlohmann::json::parse(ReadFile(file), nullptr, false);
        ASSERT_FALSE(data.is_discarded()) << file << " is not valid JSON";
        std::set<std::string> names;
        CollectSpriteNames(data, names);
        namesSeen += names.size();
        // A name may contain folders: "weapons/eagle" is looked up as sprites/weapons/eagle.svg.
        for (const auto& name : names)
            if (!fs::is_regular_file(kAssets / "sprites" / (name + ".svg")))
                usersOfMissing[name].insert(fs::relative(file, kAssets).string());
    }
    // Without this, a wrong asset path or changed field names would find nothing to check and the
    // test would pass.
    ASSERT_GT(namesSeen, 0u) << "no scene or prefab under " << kAssets << " names a sprite";
    std::vector<std::string> report;
    for (const auto& [name, users] : usersOfMissing) {
        std::string line = "sprites/" + name + ".svg, named in";
        for (const auto& user : users) line += " " + user;
        report.push_back(line);
    }
    EXPECT_TRUE(report.empty()) << "missing sprites:" << Joined(report);
}

TEST(SpriteAssetsTest, EverySvgIsOneTheLoaderDraws) {
    const auto files = FilesWithExtension(kAssets / "sprites", ".svg");
    ASSERT_FALSE(files.empty()) << "no SVG under " << kAssets / "sprites";
    for (const auto& file : files) {
        const auto problems = SvgProblems(ReadFile(file));
        // EXPECT lets the loop go on, so one run lists the problems of all files.
        EXPECT_TRUE(problems.empty()) << fs::relative(file, kAssets) << ":" << Joined(problems);
    }
}

// The sample nests a component inside a child and holds both single names and lists. The object
// name, the tag and the audio clip must not be collected, nor the empty sprite of the Image.
TEST(SpriteAssetsTest, SpriteNamesAreFoundInEveryFieldThatHoldsThem) {
    const auto prefab = nlohmann::json::parse(R"({
        "name": "Boss", "tag": "EagleHead",
        "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "weapons/eagle" } },
                        { "type": "Image", "fields": { "sprite": "" } },
                        { "type": "AudioSource", "fields": { "clip": "EagleCry" } } ],
        "children": [ { "name": "Burst", "components": [
            { "type": "PlayAnimationOnce", "fields": { "frames": ["effects/a_1", "effects/a_2"] } },
            { "type": "BossSwap", "fields": { "burstSprite": "weapons/eagle_burst", "idleFrames": ["weapons/idle"] } } ] } ] })");
    std::set<std::string> names;
    CollectSpriteNames(prefab, names);
    EXPECT_EQ(names, (std::set<std::string>{"weapons/eagle", "effects/a_1", "effects/a_2", "weapons/eagle_burst",
                                            "weapons/idle"}));
}

struct SvgCase {
    const char* label;
    const char* text;
    const char* problem;  // a piece of the expected report; empty for a good file
};

void PrintTo(const SvgCase& svgCase, std::ostream* out) { *out << svgCase.label; }

class SvgCheckTest : public ::testing::TestWithParam<SvgCase> {};

// The expected text only has to occur in the report, because messages also carry byte positions
// and one file can have several problems: ExternalImage is reported for its <image> element as
// well as for its reference.
TEST_P(SvgCheckTest, ReportsWhatTheLoaderWouldGetWrong) {
    const auto& svgCase = GetParam();
    const auto problems = SvgProblems(svgCase.text);
    if (std::string(svgCase.problem).empty()) {
        EXPECT_TRUE(problems.empty()) << Joined(problems);
        return;
    }
    ASSERT_FALSE(problems.empty()) << "accepted a broken file";
    EXPECT_NE(Joined(problems).find(svgCase.problem), std::string::npos) << Joined(problems);
}

// A macro and not a constant, because only literals are joined with their neighbours at compile
// time. It leaves the <svg> element open, so each row has to close it, or leave it open on
// purpose.
#define SVG_OPEN R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)"

// The rows use the raw string delimiter ~ because their text contains a parenthesis followed by a
// quote, as in fill="url(#g)", which would end a plain raw string. BareAmpersand puts a comment
// before its text to show that the content is still checked after one. FractionGradient breaks the
// rule in four coordinates, and the row looks for y2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgCheckTest,
    ::testing::Values(
        SvgCase{
            "Good",
            R"~(<?xml version="1.0"?><!-- art -->)~" SVG_OPEN
            R"~(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#fff"/>)~"
            R"~(</linearGradient></defs><circle cx="32" cy="32" r="30" fill="url(#g)" stroke="#000"/></svg>)~",
            ""},
        SvgCase{"UserSpaceGradient",
                SVG_OPEN R"~(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="64"/></defs>)~"
                         R"~(<rect width="64" height="64" fill="url(#g)"/></svg>)~",
                ""},
        SvgCase{"Unclosed", SVG_OPEN "<g><circle r=\"4\"/></svg>", "<g> closed by </svg>"},
        SvgCase{"Truncated", SVG_OPEN "<circle r=\"4\"/>", "never closed"},
        SvgCase{"UnquotedAttribute", SVG_OPEN "<circle r=4/></svg>", "not quoted"},
        SvgCase{"BareAmpersand", SVG_OPEN "<!-- a -->x & y</svg>", "bare '&'"},
        SvgCase{"TwoRoots", SVG_OPEN "</svg><svg/>", "after the root"},
        SvgCase{"NotSvg", R"~(<html viewBox="0 0 1 1"></html>)~", "not <svg>"},
        SvgCase{"NoViewBox", R"~(<svg width="64" height="64"><rect width="9" height="9"/></svg>)~", "no viewBox"},
        SvgCase{"FlatViewBox", R"~(<svg viewBox="0 0 64 0"/>)~", "no area"},
        SvgCase{"ShortViewBox", R"~(<svg viewBox="0 0 64"/>)~", "four numbers"},
        SvgCase{"Text", SVG_OPEN "<text x=\"4\">Hi</text></svg>", "<text> is not drawn"},
        SvgCase{"Filter", SVG_OPEN "<filter id=\"f\"/><rect filter=\"url(#f)\"/></svg>", "<filter> is not drawn"},
        SvgCase{"Css", SVG_OPEN "<style>rect{fill:red}</style></svg>", "<style> is not drawn"},
        SvgCase{"ExternalImage", SVG_OPEN "<image href=\"bird.png\"/></svg>", "external reference"},
        SvgCase{"DanglingGradient", SVG_OPEN "<rect width=\"9\" height=\"9\" fill=\"url(#sky)\"/></svg>",
                "url(#sky) names no element"},
        SvgCase{"FractionGradient",
                SVG_OPEN R"~(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"/></defs>)~"
                         R"~(<rect width="64" height="64" fill="url(#g)"/></svg>)~",
                "y2=\"1\" is not a percentage"},
        SvgCase{"RepeatedId", SVG_OPEN "<g id=\"a\"/><g id=\"a\"/></svg>", "id 'a' repeated"}),
    [](const ::testing::TestParamInfo<SvgCase>& row) { return std::string(row.param.label); });

#undef SVG_OPEN

}  // namespace
