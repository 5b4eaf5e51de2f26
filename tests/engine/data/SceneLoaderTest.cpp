/*
 * Checks that the scene loader builds what a scene file describes and, when the file is wrong,
 * names the file and the JSON path and leaves no objects behind. The fixture writes scene and
 * prefab files to a temporary folder and loads them as scene 3 through the engine. One
 * table-driven test covers single mistakes; the others cover includes, patches and references that
 * cross files. The last two tests use the folder that TestWorld picks by itself.
 */
#include "support/Probe.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

#include "engine/data/LoadError.h"

#include <gtest/gtest.h>

#include <fstream>

using testing_support::Probe;
using testing_support::TestWorld;

namespace {

void RegisterProbe(engine::TypeRegistry& r) { r.Add<Probe>("Probe"); }

// One faulty scene and the parts its error message must contain.
struct BadFile {
    // Also becomes the test's name, so it must be unique among the rows and use only letters,
    // digits and spaces.
    const char* what;
    const char* json;
    // Where in the JSON the fault lies, with array elements by index from 0. An empty text is
    // found in any message, so it checks nothing.
    const char* expectedPath;
    const char* expectedMessage;
};

// Serves both the table and the plain tests below. GetParam has a value only in the table's
// TEST_P, so the set-up must not call it.
class SceneLoaderErrorTest : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        // The folders are made before the world that is pointed at them, which is why the world is
        // a pointer filled in here and not a plain member.
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
        world = std::make_unique<TestWorld>(RegisterProbe, dir);
    }
    // Ends the world while its folder still exists.
    void TearDown() override { world.reset(); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the loader opens it.
    void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    engine::testing::TempDir temp;
    std::filesystem::path dir = temp.path();
    std::unique_ptr<TestWorld> world;
};

TEST_P(SceneLoaderErrorTest, NamesTheFileAndTheJsonPathAndLeavesNothingBehind) {
    const BadFile& bad = GetParam();
    Write(dir / "scenes" / "3.json", bad.json);
    // Only the prefab cycle row uses this file. It is written for each row to keep the table to a
    // single text per case.
    Write(dir / "prefabs" / "Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    try {
        world->engine().LoadSceneNow(3);
        FAIL() << bad.what << ": no error";
    } catch (const engine::LoadError& e) {
        const std::string message = e.what();
        // The scene is named even when the fault lies in a prefab or include it asks for.
        EXPECT_NE(message.find((dir / "scenes" / "3.json").string()), std::string::npos) << message;
        EXPECT_NE(message.find(bad.expectedPath), std::string::npos) << message;
        EXPECT_NE(message.find(bad.expectedMessage), std::string::npos) << message;
    }
    // Destroyed objects are freed at the end of a tick, so one tick runs before looking for
    // leftovers.
    world->Ticks(1);
    for (const auto& object : world->engine().world().objects()) {
        EXPECT_TRUE(object->isTemplate()) << "left behind: " << object->path();
    }
}

// Some rows differ in just one point. The three include cycles spell the same file in different
// ways, so files must be compared by identity, not by text. The prefab "../scenes/3" leads to a
// file that exists, so it is refused for its name. The field pings is a member of Probe but not
// open to designers. A label of 5 fails on its type, while -1e999 fails on its range first.
// PlayAnimationOnce gets as far as its field checks although RegisterProbe does not add it.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SceneLoaderErrorTest,
    ::testing::Values(
        BadFile{"syntax", R"({"objects": [ {"name": "A"} )", "", "not valid JSON"},
        BadFile{"no object list", R"({"things": []})", "/", "expected {\"objects\""},
        BadFile{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type", "unknown component type \"Nope\""},
        BadFile{"unknown field", R"({"objects": [{"components": [{"type": "Probe", "fields": {"colour": 1}}]}]})",
                "/objects/0/components/0/fields/colour", "no designer field \"colour\""},
        BadFile{"private field", R"({"objects": [{"components": [{"type": "Probe", "fields": {"pings": 1}}]}]})",
                "/objects/0/components/0/fields/pings", "no designer field \"pings\""},
        BadFile{"wrong type", R"({"objects": [{"components": [{"type": "Probe", "fields": {"label": 5}}]}]})",
                "/objects/0/components/0/fields/label", "expected a text"},
        BadFile{
            "dangling reference",
            R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"components": [{"type": "Probe", "fields": {"other": "/A/Missing"}}]}]}]})",
            "/objects/1/children/0/components/0/fields/other", "no object at /A/Missing"},
        BadFile{"unknown key", R"({"objects": [{"name": "A", "colour": "red"}]})", "/objects/0/colour",
                "unknown key \"colour\""},
        BadFile{"bad position", R"({"objects": [{"name": "A", "position": [1]}]})", "/objects/0/position",
                "expected an array of 2 to 3 numbers"},
        BadFile{"missing prefab", R"({"objects": [{"prefab": "Ghost"}]})", "/objects/0/prefab", "Ghost.json"},
        BadFile{"prefab outside its folder", R"({"objects": [{"prefab": "../scenes/3"}]})", "/objects/0/prefab",
                "named by its path inside"},
        BadFile{"prefab by absolute path", R"({"objects": [{"prefab": "/etc/hostname"}]})", "/objects/0/prefab",
                "named by its path inside"},
        BadFile{"include cycle", R"({"objects": [{"include": "3.json"}]})", "/objects/0/include", "includes itself"},
        BadFile{"include cycle spelt with a dot", R"({"objects": [{"include": "./3.json"}]})", "/objects/0/include",
                "includes itself"},
        BadFile{"include cycle through a folder", R"({"objects": [{"name": "A"}, {"include": "../scenes/3.json"}]})",
                "/objects/1/include", "includes itself"},
        BadFile{"absolute include", R"({"objects": [{"include": "/etc/hostname"}]})", "/objects/0/include",
                "is absolute"},
        BadFile{"missing include", R"({"objects": [{"include": "gone.json"}]})", "/objects/0/include",
                "gone.json: cannot open the file"},
        BadFile{"number beyond double range", R"({"objects": [{"name": "A", "position": [0, 1e400]}]})",
                "/objects/0/position/1", "beyond the range"},
        BadFile{"number beyond double range in a field",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"label": -1e999}}]}]})",
                "/objects/0/components/0/fields/label", "beyond the range"},
        BadFile{"negative frame rate",
                R"({"objects": [{"components": [{"type": "PlayAnimationOnce", "fields": {"framesPerSecond": -1}}]}]})",
                "/objects/0/components/0/fields/framesPerSecond", "frame rate above 0"},
        BadFile{
            "frame rate too high",
            R"({"objects": [{"components": [{"type": "PlayAnimationOnce", "fields": {"framesPerSecond": 1e30}}]}]})",
            "/objects/0/components/0/fields/framesPerSecond", "at most 1000"},
        BadFile{"bad include", R"({"objects": [{"include": 3}]})", "/objects/0", "expected {\"include\""},
        BadFile{"patch of nothing", R"({"objects": [{"patch": "/Nowhere", "components": []}]})", "/objects/0/patch",
                "no object at /Nowhere"},
        BadFile{"prefab cycle", R"({"objects": [{"prefab": "Loop"}]})", "/objects/0/prefab", "contains itself"}),
    [](const ::testing::TestParamInfo<BadFile>& row) {
        // Test names may hold only letters, digits and underscores, so "wrong type" becomes
        // "wrong_type".
        std::string name = row.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SceneLoaderErrorTest, AnIncludedFileSplicesItsObjectsInPlaceAndReferencesCrossFiles) {
    std::filesystem::create_directories(dir / "scenes" / "3");
    // The include path is relative to the folder of the file that holds it, here scenes. The
    // included objects take the place of the include entry, between First and Last.
    Write(dir / "scenes" / "3.json", R"({"objects": [{"name": "First"}, {"include": "3/part.json"}, {"name": "Last",
        "components": [{"type": "Probe", "fields": {"other": "/Middle"}}]}]})");
    Write(dir / "scenes" / "3" / "part.json", R"({"objects": [{"name": "Middle",
        "components": [{"type": "Probe", "fields": {"other": "/First"}}]}]})");
    world->engine().LoadSceneNow(3);
    engine::GameObject* first = world->engine().world().Find("/First");
    engine::GameObject* middle = world->engine().world().Find("/Middle");
    engine::GameObject* last = world->engine().world().Find("/Last");
    ASSERT_TRUE(first && middle && last);
    // Creation order must follow the order in the files, because updates run in that order.
    EXPECT_LT(first->creationOrder(), middle->creationOrder());
    EXPECT_LT(middle->creationOrder(), last->creationOrder());
    // One reference leads from the included file to the scene and the other back, so paths are
    // looked up in the whole scene, not in a single file.
    EXPECT_EQ(middle->GetComponent<Probe>()->other.get(), first);
    EXPECT_EQ(last->GetComponent<Probe>()->other.get(), middle);
}

TEST_F(SceneLoaderErrorTest, APatchSetsFieldsOfAnObjectMadeInAnotherPart) {
    std::filesystem::create_directories(dir / "scenes" / "3");
    // The first patch stands before the object it names, so patches can only be applied once the
    // objects exist. It sets no fields and must change nothing.
    Write(dir / "scenes" / "3.json", R"({"objects": [
        {"patch": "/Hub", "components": [{"type": "Probe"}]},
        {"name": "Hub", "components": [{"type": "Probe", "fields": {"label": "hub"}}]},
        {"include": "3/part.json"}]})");
    Write(dir / "scenes" / "3" / "part.json", R"({"objects": [{"name": "Spoke"},
        {"patch": "/Hub", "components": [{"type": "Probe", "fields": {"other": "/Spoke"}}]}]})");
    world->engine().LoadSceneNow(3);
    engine::GameObject* hub = world->engine().world().Find("/Hub");
    ASSERT_NE(hub, nullptr);
    // Both patches name a Probe, and the object already has one, so they fill in that one. A
    // second Probe would make the count 2.
    ASSERT_EQ(hub->components().size(), 1u) << "a patch of a type the object has adds nothing";
    Probe* probe = hub->GetComponent<Probe>();
    // The label comes from the scene and the reference from the included patch. Fields that a
    // patch does not name keep their value.
    EXPECT_EQ(probe->label, "hub");
    EXPECT_EQ(probe->other.get(), world->engine().world().Find("/Spoke"));
}

// A value overwritten by a later part is dead data that looks alive.
TEST_F(SceneLoaderErrorTest, AFieldSetTwiceAcrossPartsNamesBothFiles) {
    std::filesystem::create_directories(dir / "scenes" / "3");
    // The label is set to "hub" here and to "patched" in the included file. The loader refuses the
    // second value instead of letting the later one win.
    Write(dir / "scenes" / "3.json", R"({"objects": [
        {"name": "Hub", "components": [{"type": "Probe", "fields": {"label": "hub"}}]},
        {"include": "3/part.json"}]})");
    Write(dir / "scenes" / "3" / "part.json", R"({"objects": [
        {"patch": "/Hub", "components": [{"type": "Probe", "fields": {"label": "patched"}}]}]})");
    try {
        world->engine().LoadSceneNow(3);
        FAIL() << "no error";
    } catch (const engine::LoadError& e) {
        const std::string message = e.what();
        // The message opens with the place that came second, in the included file.
        EXPECT_NE(message.find("part.json: /objects/0/components/0/fields/label: Probe.label is already set by"),
                  std::string::npos)
            << message;
        // It must also point to the first place. The included file's name does not end in 3.json,
        // so only the scene file can match this text.
        EXPECT_NE(message.find("3.json: /objects/0/components/0/fields/label"), std::string::npos) << message;
    }
    EXPECT_EQ(world->engine().world().Find("/Hub"), nullptr) << "nothing half-built stays";
}

TEST_F(SceneLoaderErrorTest, TwoComponentsOfOneTypeOnAPlainObjectAreTwo) {
    // Unlike a patch, which reuses a component of the same type, each entry in an object's own
    // list makes a new one.
    Write(dir / "scenes" / "3.json", R"({"objects": [{"name": "Twins", "components": [
        {"type": "Probe", "fields": {"label": "a"}}, {"type": "Probe", "fields": {"label": "b"}}]}]})");
    world->engine().LoadSceneNow(3);
    EXPECT_EQ(world->engine().world().Find("/Twins")->components().size(), 2u);
}

TEST_F(SceneLoaderErrorTest, AnErrorInAnIncludedFileNamesThatFile) {
    std::filesystem::create_directories(dir / "scenes" / "3");
    // The scene holds nothing but the include, so the fault can come only from the other file.
    Write(dir / "scenes" / "3.json", R"({"objects": [{"include": "3/part.json"}]})");
    Write(dir / "scenes" / "3" / "part.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    try {
        world->engine().LoadSceneNow(3);
        FAIL() << "no error";
    } catch (const engine::LoadError& e) {
        // The path is counted within the included file, so it can be followed there without
        // knowing where the include stands.
        EXPECT_NE(std::string(e.what()).find("part.json: /objects/0/components/0/type"), std::string::npos) << e.what();
    }
}

TEST(SceneLoaderTest, AMissingSceneFileIsReportedByName) {
    // No folder is passed, so the world uses its default one, which must not contain a scene 42.
    TestWorld world(RegisterProbe);
    try {
        world.engine().LoadSceneNow(42);
        FAIL() << "no error";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("42.json: cannot open the file"), std::string::npos) << e.what();
    }
}

TEST(SceneLoaderTest, ReadsPlacementTagsAndFieldsAndAPrefabInstanceOverridesItsComponent) {
    TestWorld world(RegisterProbe);
    // Scene 0 belongs to the test data in the default folder. It must hold /Root with a Probe that
    // refers to its child, and a hidden /Sleeper; changing that scene changes what is checked
    // here.
    world.engine().LoadSceneNow(0);
    engine::GameObject* child = world.engine().world().Find("/Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->tag, "Marker");
    // This is the world position, so the placement of /Root is part of the result.
    EXPECT_EQ(child->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(world.engine().world().Find("/Root")->GetComponent<Probe>()->other.get(), child);
    // activeSelf reads the object's own flag, so the result does not depend on a parent.
    EXPECT_FALSE(world.engine().world().Find("/Sleeper")->activeSelf());
}

}  // namespace
