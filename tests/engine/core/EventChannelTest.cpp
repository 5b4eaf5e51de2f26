/*
 * Checks how an event channel calls its handlers: their order, duplicates, removal, changes made
 * during a raise, payloads, and the report to the current world's log. Listeners subscribe member
 * functions to a channel, Publisher raises it, and each handler appends a text to the shared list
 * calls, which the tests compare with the expected sequence. Because that list is global, it has
 * to be emptied before each raise that is judged on its own; the fixture does so in SetUp and
 * RaiseAndTake.
 */
#include "engine/core/EventChannel.h"

#include "engine/core/LogSink.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Owns two channels, so the test may raise them as an owning class does.
struct Publisher {
    using Plain = engine::EventChannel<Publisher>;
    using WithPoint = engine::EventChannel<Publisher, engine::Vector2>;
    // The argument type picks the overload: the channel without payload here, the one carrying a
    // point below.
    static void Raise(const Plain& channel) { channel.Raise(); }
    static void Raise(const WithPoint& channel, engine::Vector2 p) { channel.Raise(p); }
};

// Written by the Listener handlers in the order they run, so it records both who was called and
// when.
std::vector<std::string> calls;

// The pointers channel and other serve only the handlers that change subscriptions; a listener
// that just hears may leave them null.
struct Listener {
    std::string name;
    Publisher::Plain* channel = nullptr;
    Listener* other = nullptr;

    void Hear() { calls.push_back(name); }
    void Echo() { calls.push_back(name + "!"); }
    void HearPoint(engine::Vector2 p) {
        // The coordinates are cut to whole numbers, so a at (3, -2) records "a@3,-2".
        calls.push_back(name + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    // Handlers that change the subscriptions while a raise runs.
    void DropOther() {
        // Records the call first, so the entry is there whatever the change to the channel does.
        calls.push_back(name);
        channel->Unsubscribe<&Listener::Hear>(other);
    }
    void DropSelf() {
        calls.push_back(name);
        channel->Unsubscribe<&Listener::DropSelf>(this);
    }
    void AddOther() {
        calls.push_back(name);
        channel->Subscribe<&Listener::Hear>(other);
    }
};

class EventChannelTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }

    // Returns the calls of exactly one raise, as a copy that later raises do not alter.
    std::vector<std::string> RaiseAndTake() {
        calls.clear();
        Publisher::Raise(channel);
        return calls;
    }

    Publisher::Plain channel{"Test"};
    Listener a{"a", &channel};
    Listener b{"b", &channel};
};

using Calls = std::vector<std::string>;

// Subscribing b twice makes it run twice, each time at its own place in the order.
TEST_F(EventChannelTest, ARaiseCallsEveryHandlerInSubscriptionOrderDuplicatesIncluded) {
    channel.Subscribe<&Listener::Hear>(&b);
    channel.Subscribe<&Listener::Hear>(&a);
    channel.Subscribe<&Listener::Hear>(&b);
    EXPECT_EQ(RaiseAndTake(), (Calls{"b", "a", "b"}));
}

TEST_F(EventChannelTest, AnEmptyChannelRaisesNothing) {
    EXPECT_EQ(channel.count(), 0u);
    EXPECT_EQ(RaiseAndTake(), Calls{});
}

// From a, a!, b, a, a! the first removal takes the later a and leaves a, a!, b, a!. The second
// takes the remaining a, and the others keep their order.
TEST_F(EventChannelTest, UnsubscribeRemovesOnlyTheLastEqualHandler) {
    channel.Subscribe<&Listener::Hear>(&a);
    channel.Subscribe<&Listener::Echo>(&a);
    channel.Subscribe<&Listener::Hear>(&b);
    channel.Subscribe<&Listener::Hear>(&a);
    channel.Subscribe<&Listener::Echo>(&a);
    channel.Unsubscribe<&Listener::Hear>(&a);
    EXPECT_EQ(RaiseAndTake(), (Calls{"a", "a!", "b", "a!"}));
    channel.Unsubscribe<&Listener::Hear>(&a);
    EXPECT_EQ(RaiseAndTake(), (Calls{"a!", "b", "a!"}));
}

// A handler is identified by receiver and member function together. The twin has the same name as
// a but is another object, so it does not match.
TEST_F(EventChannelTest, UnsubscribingAStrangerChangesNothing) {
    channel.Subscribe<&Listener::Hear>(&a);
    channel.Subscribe<&Listener::Hear>(&b);
    channel.Unsubscribe<&Listener::Echo>(&a);  // same receiver, other operation
    Listener twin{"a"};
    channel.Unsubscribe<&Listener::Hear>(&twin);  // same operation, other receiver
    EXPECT_EQ(channel.count(), 2u);
    EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b"}));
}

TEST_F(EventChannelTest, RemovingTheOnlyHandlerEmptiesTheChannel) {
    channel.Subscribe<&Listener::Hear>(&a);
    channel.Unsubscribe<&Listener::Hear>(&a);
    EXPECT_EQ(channel.count(), 0u);
    EXPECT_EQ(RaiseAndTake(), Calls{});
}

// A raise works through the handlers that were subscribed when it began. Removing one does not
// skip it in that raise, and adding one does not call it until the next.
TEST_F(EventChannelTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing; the channel and
        // both listeners are passed in.
        void (*subscribe)(Publisher::Plain&, Listener&, Listener&);
        Calls firstRaise;
        Calls secondRaise;
    };
    const Case cases[] = {
        {"a handler unsubscribes a later one, which still runs this raise",
         [](Publisher::Plain& ch, Listener& x, Listener& y) {
             ch.Subscribe<&Listener::DropOther>(&x);
             ch.Subscribe<&Listener::Hear>(&y);
         },
         {"a", "b"},
         {"a"}},
        {"a handler unsubscribes itself and still ends this raise's list",
         [](Publisher::Plain& ch, Listener& x, Listener& y) {
             ch.Subscribe<&Listener::DropSelf>(&x);
             ch.Subscribe<&Listener::Hear>(&y);
         },
         {"a", "b"},
         {"b"}},
        {"a handler subscribes another, which first hears the next raise",
         [](Publisher::Plain& ch, Listener& x, Listener&) { ch.Subscribe<&Listener::AddOther>(&x); },
         {"a"},
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own channel and listeners, so subscriptions left by one case cannot
        // reach the next.
        Publisher::Plain fresh{"Fresh"};
        Listener x{"a", &fresh};
        Listener y{"b", &fresh};
        // Only x runs handlers that use other, so y keeps a null pointer there.
        x.other = &y;
        c.subscribe(fresh, x, y);
        calls.clear();
        Publisher::Raise(fresh);
        EXPECT_EQ(calls, c.firstRaise);
        // Emptied between the raises so the second list shows only the effect of the change made
        // during the first.
        calls.clear();
        Publisher::Raise(fresh);
        EXPECT_EQ(calls, c.secondRaise);
    }
}

TEST_F(EventChannelTest, EveryHandlerGetsTheSamePayload) {
    Publisher::WithPoint hits{"Hits"};
    hits.Subscribe<&Listener::HearPoint>(&a);
    hits.Subscribe<&Listener::HearPoint>(&b);
    Publisher::Raise(hits, {3.0f, -2.0f});
    EXPECT_EQ(calls, (Calls{"a@3,-2", "b@3,-2"}));
}

TEST_F(EventChannelTest, ClearEmptiesTheChannel) {
    channel.Subscribe<&Listener::Hear>(&a);
    channel.Subscribe<&Listener::Hear>(&b);
    channel.Clear();
    EXPECT_EQ(RaiseAndTake(), Calls{});
}

// The channels a raise names to the world's log, as the trace writes them.
struct EventLog : engine::LogSink {
    void Log(const std::string&) override {}
    void Event(const char* channel) override { events.emplace_back(channel); }
    std::vector<std::string> events;
};

TEST_F(EventChannelTest, ARaiseTellsTheCurrentWorldsLogItsChannelOncePerRaise) {
    engine::TypeRegistry registry;
    EventLog log;
    // The new world becomes the current one, which is how the raises below find the log without
    // being given it.
    engine::World world(registry, log, 1);
    Publisher::WithPoint hits{"Hits"};
    channel.Subscribe<&Listener::Hear>(&a);
    Publisher::Raise(channel);
    Publisher::Raise(hits, {1.0f, 2.0f});  // no handler: still raised
    Publisher::Raise(channel);
    // One entry per raise, not per handler: "Hits" has no handler and still appears once.
    EXPECT_EQ(log.events, (Calls{"Test", "Hits", "Test"}));
    EXPECT_EQ(calls, (Calls{"a", "a"}));
}

TEST_F(EventChannelTest, WithNoWorldARaiseStillReachesItsHandlers) {
    EventLog log;
    {
        engine::TypeRegistry registry;
        engine::World world(registry, log, 1);
    }
    // Without this check the test could pass while another world was still current.
    ASSERT_FALSE(engine::World::hasCurrent());
    channel.Subscribe<&Listener::Hear>(&a);
    Publisher::Raise(channel);
    EXPECT_EQ(calls, Calls{"a"});
    EXPECT_EQ(log.events, Calls{}) << "a world that ended hears nothing";
}

}  // namespace
