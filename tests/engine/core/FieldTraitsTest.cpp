/*
 * Checks that doubles pass through their field traits to and from JSON unchanged, and that the
 * double and float traits throw FieldError for JSON that is not a number.
 */
#include "engine/core/FieldTraits.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string_view>

namespace {

// Reading a number should need no object or world, so asking for the world throws.
struct NoReferences final : engine::ReadContext {
    engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
    engine::World& world() override { throw std::logic_error("no world in this test"); }
};

template <class T> T ReadBack(const nlohmann::json& value) {
    NoReferences context;
    T out{};
    engine::FieldTraits<T>::Read(value, out, context);
    return out;
}

// Game time is a double: a due time late in a long run keeps its digits.
TEST(FieldTraitsTest, ADoubleKeepsEveryDigitThroughReadAndWrite) {
    // As a float, 100000.123 would come back as 100000.125, so a detour through float fails here.
    for (double value : {100000.123, 86400.000001, -0.1, 1e-9}) {
        const double read = ReadBack<double>(value);
        EXPECT_EQ(read, value);
        EXPECT_EQ(engine::FieldTraits<double>::Write(read).get<double>(), value);
    }
}

TEST(FieldTraitsTest, NumbersRefuseOtherValues) {
    NoReferences context;
    double d = 0.0;
    float f = 0.0f;
    // The string is not parsed and true is not taken as 1.
    for (const nlohmann::json& bad : {nlohmann::json("1"), nlohmann::json(true), nlohmann::json::array()}) {
        EXPECT_THROW(engine::FieldTraits<double>::Read(bad, d, context), engine::FieldError) << bad.dump();
        EXPECT_THROW(engine::FieldTraits<float>::Read(bad, f, context), engine::FieldError) << bad.dump();
    }
}

}  // namespace
