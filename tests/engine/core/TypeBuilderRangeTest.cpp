/*
 * Checks that a component field registered with a range takes numbers inside it, both ends
 * included, and refuses others with a message that gives the bounds. Fields are looked up by name
 * in the registry's type information and read from JSON straight into a plain component, without a
 * world or a scene.
 */
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <stdexcept>

namespace {

struct Pool final : engine::Component {
    int poolSize = 4;
    float rate = 1.0f;
    static void Register(engine::TypeBuilder<Pool>& t) {
        // Each range applies to the field named just before it in the chain.
        t.field("poolSize", &Pool::poolSize).inRange(0, 1000).field("rate", &Pool::rate).inRange(0.5, 2);
    }
};

// Number fields need neither references nor a world, so a read that asks for the world fails the
// test by throwing something other than a field error.
struct NoReferences final : engine::ReadContext {
    engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
    engine::World& world() override { throw std::logic_error("no world in this test"); }
};

// A pool of two thousand million objects ends the run with bad_alloc, not a message.
TEST(TypeBuilderRange, AFieldTakesOnlyNumbersInItsRange) {
    engine::TypeRegistry registry;
    const engine::TypeInfo& type = registry.Add<Pool>("Pool");
    Pool pool;
    NoReferences context;
    struct Case {
        const char* field;
        nlohmann::json value;
        bool accepted;
    };
    // The order matters: all cases share one pool, and refused values follow the accepted ones.
    // The last accepted values, 1000 and 0.5, are therefore what must still be there at the end.
    for (const Case& c : {Case{"poolSize", 0, true}, Case{"poolSize", 1000, true}, Case{"poolSize", -1, false},
                          Case{"poolSize", INT_MAX, false}, Case{"poolSize", 1001, false}, Case{"rate", 0.5, true},
                          Case{"rate", 2.5, false}, Case{"rate", -0.0001, false}}) {
        const engine::FieldInfo* field = type.FindField(c.field);
        ASSERT_NE(field, nullptr);
        if (c.accepted) {
            EXPECT_NO_THROW(field->read(&pool, c.value, context)) << c.field << " " << c.value;
        } else {
            try {
                field->read(&pool, c.value, context);
                ADD_FAILURE() << c.field << " took " << c.value;
            } catch (const engine::FieldError& e) {
                EXPECT_NE(e.message.find("expected a number from"), std::string::npos) << e.message;
            }
        }
    }
    EXPECT_EQ(pool.poolSize, 1000) << "a refused value leaves the last one read";
    EXPECT_FLOAT_EQ(pool.rate, 0.5f);
}

TEST(TypeBuilderRange, TheMessageGivesTheBoundsAsWritten) {
    engine::TypeRegistry registry;
    const engine::TypeInfo& type = registry.Add<Pool>("Pool");
    Pool pool;
    NoReferences context;
    try {
        // A whole number is a valid kind of input for a float field, so only the range can refuse
        // it.
        type.FindField("rate")->read(&pool, 3, context);
        FAIL();
    } catch (const engine::FieldError& e) {
        EXPECT_EQ(e.message, "expected a number from 0.5 to 2, got 3");
    }
}

}  // namespace
