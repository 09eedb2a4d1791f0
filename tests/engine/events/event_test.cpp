/*
 * Checks Event subscriptions and cancellation callbacks, above all what happens when handlers are
 * added or removed at awkward moments. A Connection ties a handler to its event and removes it
 * when disconnected or destroyed.
 */
#include "engine/events/event.h"
#include "engine/tasks/cancellation.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(Event, HandlersRunInOrderAndDisconnectWithTheirConnection) {
    Event<int> event;
    std::vector<int> seen;
    auto a = event.subscribe([&](int v) { seen.push_back(v); });
    // Optional, so that reset can destroy the connection in mid-test and end the subscription.
    std::optional<Connection> b = event.subscribe([&](int v) { seen.push_back(v * 10); });
    event(1);
    b.reset();
    event(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(Event, ChangesDuringARaiseTakeEffectSafely) {
    Event<> event;
    int first = 0;
    int added = 0;
    Connection late;
    Connection second;
    Connection self = event.subscribe([&] {
        ++first;
        second.disconnect(); // removed before it runs
        // The check keeps the second raise from subscribing again. The handler added in the first
        // raise is not called until the second, so added goes from 0 to 1.
        if (!late.connected()) {
            late = event.subscribe([&] { ++added; });
        }
    });
    second = event.subscribe([&] { FAIL() << "removed during the raise"; });
    event();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    event();
    EXPECT_EQ(added, 1);
}

TEST(Event, ConnectionOutlivingTheEventIsHarmless) {
    Connection c;
    {
        Event<> event;
        c = event.subscribe([] {});
    }
    c.disconnect();
    SUCCEED();
}

TEST(Cancellation, CallbacksRunOnceAndLateRegistrationsRunAtOnce) {
    CancellationSource source;
    auto token = source.token();
    int calls = 0;
    token.onCancel([&] { ++calls; });
    EXPECT_FALSE(token.isCancellationRequested());
    source.cancel();
    // The second cancel must not run the callback again; a callback registered after it runs
    // inside onCancel.
    source.cancel();
    EXPECT_TRUE(token.isCancellationRequested());
    EXPECT_EQ(calls, 1);
    token.onCancel([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(CancellationToken::none().isCancellationRequested());
}

} // namespace
} // namespace engine
