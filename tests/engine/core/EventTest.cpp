/*
 * Checks how long handlers stay attached to an Event and what a raise does when the handlers
 * change things around it. A handler is called for as long as its Subscription handle lives, and
 * either side may go first: the handle, or the event itself. The harder cases edit the list, or
 * destroy the event, from inside a running handler.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
    Event<int> event;
    event.Raise(1);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Event, SubscriptionEndsWithItsHandle) {
    Event<int> event;
    int sum = 0;
    {
        Subscription s = event.Subscribe([&](int v) { sum += v; });
        event.Raise(2);
        // Moving the handle keeps the handler attached, once and not twice: 2 and 3 add up to 5,
        // and the 100 raised after the block is not counted.
        Subscription moved = std::move(s);
        event.Raise(3);
    }
    event.Raise(100);
    EXPECT_EQ(sum, 5);
    Subscription explicitOne = event.Subscribe([&](int v) { sum += v; });
    explicitOne.Reset();
    event.Raise(100);
    EXPECT_EQ(sum, 5);
}

TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event<> event;
    std::vector<int> calls;
    Subscription first, second, late;
    std::vector<Subscription> many;
    // The first raise records only 1. It leaves the late handler and 64 empty ones, hence the 65
    // at the end, and the second raise adds 3.
    first = event.Subscribe([&] {
        calls.push_back(1);
        second.Reset();  // unsubscribes a later handler: it is not called in this raise
        late = event.Subscribe([&] { calls.push_back(3); });
        for (int i = 0; i < 64; ++i) {  // grows the list under the running handler
            many.push_back(event.Subscribe([] {}));
        }
        first.Reset();  // and itself
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1})) << "added handlers wait for the next raise";
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(event.SubscriberCount(), 65u);
}

TEST(Event, HandleOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        auto event = std::make_unique<Event<>>();
        s = event->Subscribe([] {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    s.Reset();
}

TEST(Event, OwnerDestroyedInsideAHandlerIsSafe) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    // Destroys the event while this very handler runs on its behalf, so the raise must keep what
    // it walks over alive by itself.
    Subscription a = event->Subscribe([&] { event.reset(); });
    Subscription b = event->Subscribe([&] { ++after; });
    event->Raise();
    EXPECT_EQ(after, 1) << "the raise finishes on the state it started with";
}

}  // namespace
}  // namespace engine
