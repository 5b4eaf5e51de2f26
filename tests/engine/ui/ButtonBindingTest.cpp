/*
 * Checks how a button's bindings are read from JSON, written back, copied with their objects and
 * run by a click. A binding names a component operation, with an int argument where the operation
 * takes one and an optional target object. Tests read bindings against a live test world, and the
 * Probe components record their calls in a shared log, which shows who received what and in which
 * order. The last test goes through a scene file on disk instead.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"
#include "support/UiScene.h"
#include "support/Written.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/LoadError.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using engine::Button;
using engine::ButtonBinding;
using engine::FieldTraits;
using engine::GameObject;
using nlohmann::json;
using testing_support::LiveObjectsContext;
using testing_support::Probe;
using testing_support::TestWorld;
using testing_support::Written;

namespace {

void RegisterProbe(engine::TypeRegistry& r) { r.Add<Probe>("Probe"); }

class ButtonBindingTest : public ::testing::Test {
protected:
    // The label begins each entry this Probe logs, as in target.PingWith2, so the tests can tell
    // receivers apart.
    ButtonBindingTest() { target.label = "target"; }

    // Reads one binding against the live world, which is needed to turn a target path into an
    // object. Bad input leaves as a FieldError for the caller to catch.
    ButtonBinding Read(const json& j) {
        ButtonBinding binding;
        FieldTraits<ButtonBinding>::Read(j, binding, context);
        return binding;
    }

    // The order of these members matters: the context and the target are both made from the world,
    // so it must be built first and destroyed last.
    TestWorld world{RegisterProbe};
    LiveObjectsContext context{world.engine().world()};
    Probe& target = world.Add<Probe>(world.Spawn("Target"));
};

TEST_F(ButtonBindingTest, ReadsTheCallItsArgumentAndItsTarget) {
    const ButtonBinding binding = Read(json::parse(R"({"call": "Probe.PingWith", "arg": 3, "target": "/Target"})"));
    EXPECT_EQ(binding.call, "Probe.PingWith");
    EXPECT_EQ(binding.argument, 3);
    EXPECT_EQ(binding.target.get(), &target.gameObject());
    ASSERT_NE(binding.operation, nullptr);
    EXPECT_TRUE(binding.operation->takesInt);
    // Writing has to turn the target object back into its path for the result to equal the input.
    EXPECT_EQ(Written<ButtonBinding>(binding),
              json::parse(R"({"call": "Probe.PingWith", "arg": 3, "target": "/Target"})"));
}

TEST_F(ButtonBindingTest, TargetAndArgumentAreOptional) {
    const ButtonBinding binding = Read(json::parse(R"({"call": "Probe.Ping"})"));
    EXPECT_FALSE(binding.argument.has_value());
    EXPECT_EQ(binding.target.get(), nullptr);
    // With no target given, the receiver is looked up in the world by component type, which finds
    // the fixture's Probe.
    EXPECT_EQ(binding.FindReceiver(world.engine().world()), &target);
}

struct BadBinding {
    const char* name;
    const char* text;
    const char* messagePart;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const BadBinding& c, std::ostream* os) { *os << c.name; }

// The base fixture already is a Test, so only the parameter interface is added; inheriting from
// TestWithParam would bring in Test a second time.
class BadBindingTest : public ButtonBindingTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(BadBindingTest, FailsWithAMessageNamingTheProblem) {
    try {
        Read(json::parse(GetParam().text));
        FAIL() << "read " << GetParam().text;
    } catch (const engine::FieldError& e) {
        EXPECT_NE(e.message.find(GetParam().messagePart), std::string::npos) << e.message;
    }
}

// An argument must match the operation exactly: Ping refuses one, PingWith demands one, and 1.5 is
// rejected instead of being cut to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindingTest,
    ::testing::Values(
        BadBinding{"NotAnObject", R"("Probe.Ping")", "expected {\"call\""},
        BadBinding{"NoCall", R"({"arg": 1})", "expected {\"call\""},
        BadBinding{"NoOperationName", R"({"call": "Probe"})", "expected \"Component.Operation\""},
        BadBinding{"UnknownType", R"({"call": "Nobody.Ping"})", "unknown component type \"Nobody\""},
        BadBinding{"UnknownOperation", R"({"call": "Probe.Pong"})", "Probe has no operation \"Pong\""},
        BadBinding{"ArgumentNotTaken", R"({"call": "Probe.Ping", "arg": 2})", "takes no argument"},
        BadBinding{"ArgumentMissing", R"({"call": "Probe.PingWith"})", "needs an int argument"},
        BadBinding{"ArgumentNotAnInteger", R"({"call": "Probe.PingWith", "arg": 1.5})", "expected an integer"},
        BadBinding{"UnknownKey", R"({"call": "Probe.Ping", "when": "now"})", "unknown key \"when\""},
        BadBinding{"DanglingTarget", R"({"call": "Probe.Ping", "target": "/Missing"})", "no object at /Missing"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ButtonBindingTest, ACopiedButtonCallsIntoItsOwnCopyAndKeepsOutsideTargets) {
    GameObject& menu = world.Spawn("Menu");
    GameObject& inner = world.Spawn("Inner", &menu);
    world.Add<Probe>(inner).label = "inner";
    auto& button = world.Add<Button>(menu);
    // The first target lies inside the menu and the second outside it. Copying the menu must
    // redirect the first to the copied Inner and leave the second on the same object.
    button.bindings = {ButtonBinding::Make(world.registry(), "Probe.PingWith", 1, &inner),
                       ButtonBinding::Make(world.registry(), "Probe.PingWith", 2, &target.gameObject())};

    GameObject& copy = engine::Instantiate(menu);
    // The copy gets its own label, because a binding still tied to the original would otherwise
    // log the same inner.PingWith1 and go unnoticed.
    copy.GetChild(0)->GetComponent<Probe>()->label = "innerCopy";
    // The log is shared by all Probes and outlives a single test, so it is emptied just before the
    // click under test.
    Probe::log.clear();
    copy.GetComponent<Button>()->Click();

    EXPECT_EQ(Probe::log, (std::vector<std::string>{"innerCopy.PingWith1", "target.PingWith2"}));
}

TEST(ButtonBindingFileTest, ASceneFileBindsAButtonToAnObjectListedAfterIt) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyquill-button-binding-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is loaded. Play refers to /Keeper, which comes later in the list, so its target can be
    // resolved only once Keeper has been created.
    std::ofstream(dir / "scenes" / "4.json") << R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "Button", "fields": {"bindings": [
                    {"call": "Probe.PingWith", "arg": 4, "target": "/Keeper"}]}}]}]},
        {"name": "Keeper", "components": [{"type": "Probe", "fields": {"label": "keeper"}}]}
    ]})";
    {
        // The inner block destroys the world before its folder is removed.
        TestWorld world(RegisterProbe, dir);
        world.engine().LoadSceneNow(4);
        Probe::log.clear();
        world.engine().world().Find("/Canvas/Play")->GetComponent<Button>()->Click();
        EXPECT_EQ(Probe::log, (std::vector<std::string>{"keeper.PingWith4"}));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
