/*
 * Checks how field values are read from JSON and written back: exact doubles, refused values with
 * their messages, null references, empty lists and the printed form. Reading goes through
 * FieldTraits with a context that resolves no object, and a refused value leaves as a FieldError;
 * Written gives the JSON form of a value. The small templates ReadBack and Reads give the tables
 * one way to call the reader of any type.
 */
#include "engine/behaviours/PlayAnimationOnce.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/physics/RigidbodyType2D.h"
#include "engine/ui/TextAnchor.h"
#include "support/Written.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace {

using testing_support::Written;

// Stands in for a loaded scene: no path resolves, and a reader that asks for the world fails its
// test with an exception.
struct NoReferences final : engine::ReadContext {
    engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
    engine::World& world() override { throw std::logic_error("no world in this test"); }
};

// An empty component, there only to give ObjectRef a component type to refer to.
struct Marker final : engine::Component {};

// Starts from a value-initialised result, so a reader that leaves it alone yields zero, empty or
// null. A FieldError passes through to the caller.
template <class T> T ReadBack(const nlohmann::json& value) {
    NoReferences context;
    T out{};
    engine::FieldTraits<T>::Read(value, out, context);
    return out;
}

// Drops the result, so readers of different types share one signature and fit in a single table of
// function pointers.
template <class T> void Reads(const nlohmann::json& value) { ReadBack<T>(value); }

// Game time is a double: a due time late in a long run keeps its digits.
TEST(FieldTraitsTest, ADoubleKeepsEveryDigitThroughReadAndWrite) {
    // A detour through float would show: 100000.123 would come back as 100000.125.
    for (double value : {100000.123, 86400.000001, -0.1, 1e-9}) {
        const double read = ReadBack<double>(value);
        EXPECT_EQ(read, value);
        EXPECT_EQ(testing_support::Written<double>(read).get<double>(), value);
    }
}

// A number in quotes, a boolean and an empty list are refused, not converted.
TEST(FieldTraitsTest, NumbersRefuseOtherValues) {
    NoReferences context;
    double d = 0.0;
    float f = 0.0f;
    for (const nlohmann::json& bad : {nlohmann::json("1"), nlohmann::json(true), nlohmann::json::array()}) {
        EXPECT_THROW(engine::FieldTraits<double>::Read(bad, d, context), engine::FieldError) << bad.dump();
        EXPECT_THROW(engine::FieldTraits<float>::Read(bad, f, context), engine::FieldError) << bad.dump();
    }
}

// The loader puts these texts after the file and the JSON path, word for word.
TEST(FieldTraitsTest, ABadValueIsRefusedWithItsOwnText) {
    struct Case {
        void (*read)(const nlohmann::json&);
        nlohmann::json value;
        std::string message;
    };
    // 3e9 is whole but exceeds the largest 32-bit int, 2147483647. List errors put the index in
    // front, once per level, so false inside the second inner list reads "[1]: [1]: ...". The path
    // "/Gone" resolves to nothing in this context and gives the message about the missing
    // component.
    const std::vector<Case> cases = {
        {&Reads<int>, 1.5, "expected an integer, got 1.5"},
        {&Reads<int>, 3e9, "integer out of range: 3000000000.0"},
        {&Reads<std::string>, 4, "expected a text, got 4"},
        {&Reads<engine::Vector2>, {1}, "expected an array of 2 numbers, got [1]"},
        {&Reads<engine::Color>, "#12", R"(expected a colour "#rrggbb" or "#rrggbbaa", got "#12")"},
        {&Reads<engine::ObjectRef<engine::GameObject>>, 5, "expected an object reference, got 5"},
        {&Reads<engine::ObjectRef<Marker>>, true, "expected an object reference, got true"},
        {&Reads<engine::ObjectRef<Marker>>, "/Gone", "object /Gone has no component of the field's type"},
        {&Reads<std::vector<int>>, "x", R"(expected a list, got "x")"},
        {&Reads<std::vector<int>>, {1, "a"}, R"([1]: expected an integer, got "a")"},
        {&Reads<std::vector<std::vector<int>>>,
         {nlohmann::json::array(), {1, false}},
         "[1]: [1]: expected an integer, got false"},
        {&Reads<engine::RigidbodyType2D>, "fast", R"(expected "dynamic", "kinematic" or "static", got "fast")"},
        {&Reads<engine::TextAnchor>, 3, R"(expected a text anchor such as "MiddleCenter", got 3)"},
        {&Reads<engine::FrameRate>, 0, "expected a frame rate above 0 and at most 1000, got 0"},
        {&Reads<engine::FrameRate>, "12", R"(expected a frame rate above 0 and at most 1000, got "12")"},
    };
    for (const Case& c : cases) {
        try {
            c.read(c.value);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "read " << c.value.dump();
        } catch (const engine::FieldError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

// Null is a valid reference and an empty list a valid list, so neither throws. A float list
// accepts the integer 2, and a frame rate of exactly 1000 is still within the limit.
TEST(FieldTraitsTest, NullReferencesAndEmptyListsRead) {
    EXPECT_EQ(ReadBack<engine::ObjectRef<engine::GameObject>>(nullptr), nullptr);
    EXPECT_EQ(ReadBack<engine::ObjectRef<Marker>>(nullptr), nullptr);
    EXPECT_TRUE(ReadBack<std::vector<int>>(nlohmann::json::array()).empty());
    EXPECT_EQ(ReadBack<std::vector<float>>({0.5, 2}), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(ReadBack<engine::RigidbodyType2D>("kinematic"), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(ReadBack<engine::FrameRate>(1000).value, 1000.0f);
}

TEST(FieldTraitsTest, ValuesPrintAsTheHarnessShowsThem) {
    // A list is shown by its element count, so three numbers print as 3.
    EXPECT_EQ(Written(std::vector<int>{4, 5, 6}).dump(), "3");
    EXPECT_TRUE(Written(engine::ObjectRef<engine::GameObject>{}).is_null());
    EXPECT_TRUE(Written(engine::ObjectRef<Marker>{}).is_null());
    // Floats keep a decimal point in the dump even when whole, and the fractions used here are
    // exact in binary, so no stray digits appear.
    EXPECT_EQ(Written(engine::Vector3{1.0f, 2.5f, -3.0f}).dump(), "[1.0,2.5,-3.0]");
    EXPECT_EQ(Written(engine::Color{1.0f, 0.5f, 0.0f, 1.0f}).dump(), "[1.0,0.5,0.0,1.0]");
    EXPECT_EQ(Written(engine::RigidbodyType2D::Static), "static");
    EXPECT_EQ(Written(engine::RigidbodyType2D::Dynamic), "dynamic");
    EXPECT_EQ(Written(engine::FrameRate{24.0f}).dump(), "24.0");
    EXPECT_EQ(Written(std::string("label")), "label");
    EXPECT_EQ(Written(7).dump(), "7");
    EXPECT_EQ(Written(true).dump(), "true");
}

}  // namespace
