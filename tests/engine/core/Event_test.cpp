/*
 * Checks what a raise does when its handlers change the subscriber list, and that a scoped
 * subscription ends with its block. Handlers write to a local list or counter, which is compared
 * after the raises.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EventTest, HandlersMayUnsubscribeAnyoneWhileBeingRaised) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and reads the token
    // assigned later.
    engine::Event<int>::Token second = 0;
    const auto first = event.subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.unsubscribe(second);  // not run yet: skipped in this raise
    });
    second = event.subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.subscribe([&](int v) {
        calls.push_back("third " + std::to_string(v));
        event.unsubscribe(first);  // already ran: fine
        // A handler added during a raise waits for the next one, so "added 1" never appears.
        event.subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });

    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    calls.clear();
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "added 2"}));
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothingAndScopedSubscriptionsLeave) {
    engine::Event<> event;
    event.raise();
    int calls = 0;
    {
        engine::EventSubscription subscription(event, [&] { ++calls; });
        event.raise();
    }
    event.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.hasSubscribers());
}

}  // namespace
