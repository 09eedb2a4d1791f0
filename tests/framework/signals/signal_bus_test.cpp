/*
 * Exercises signal delivery across nested dependency scopes, each of which resolves its own bus.
 * The fixture builds a chain of app, main and world scopes, and listeners append one line per call
 * to a shared journal, so comparing journals checks who was called and in what order. Handlers are
 * passed as template arguments, and one without a parameter has its signal type spelled out beside
 * it. The later tests build their own root scopes to show a bus without brokers and a declared
 * broker, and the last one fires from several threads at once.
 */
#include "framework/scope_helpers.h"
#include "framework/signals/signal_bus.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace framework {
namespace {

struct PingSignal {
    // Fire<PingSignal>() sends a value-initialised signal, so its handler sees this 0.
    int value = 0;
};
struct OtherSignal {};
// The journal shows the enumerator's number: None is 0, Jump 1 and Pickup 2.
enum class ContextAction { None, Jump, Pickup };

struct Listener {
    std::string name;
    // Not owned; the vector must outlive any delivery to this listener.
    std::vector<std::string>* journal;
    void OnPing(const PingSignal& s) { journal->push_back(name + " ping " + std::to_string(s.value)); }
    void OnAny() { journal->push_back(name + " any"); }
    void OnAction(ContextAction a) { journal->push_back(name + " action " + std::to_string(static_cast<int>(a))); }
};

// Each N is a distinct type, so this one template supplies as many signal types as a test wants to
// look up for the first time.
template <int N>
struct NumberedSignal {};

struct Counter {
    // Atomic because four workers raise it while the main thread polls it.
    std::atomic<int> calls = 0;
    void OnPing() { ++calls; }
};

// The fold over the comma operator fires in ascending order of N, one signal type after another on
// the calling thread.
template <int... N>
void FireEach(SignalBus& bus, std::integer_sequence<int, N...>) {
    (bus.Fire<NumberedSignal<N>>(), ...);
}

class SignalBusTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so a parent scope comes before its child, and
    // the scopes before the buses resolved from them.
    std::shared_ptr<di::Scope> app = di::Scope::CreateRoot(testing::registerKernel);
    std::shared_ptr<di::Scope> main = app->CreateChild({});
    std::shared_ptr<di::Scope> world = main->CreateChild({});
    std::shared_ptr<SignalBus> appBus = app->Resolve<SignalBus>();
    std::shared_ptr<SignalBus> mainBus = main->Resolve<SignalBus>();
    // The shared pointer keeps the bus object callable after the world scope is released, which
    // the test of the ended bus needs.
    std::shared_ptr<SignalBus> worldBus = world->Resolve<SignalBus>();
    std::vector<std::string> journal;
};

TEST_F(SignalBusTest, EachScopeHasItsOwnBusAndAFireReachesEveryScope) {
    EXPECT_NE(mainBus, worldBus);
    EXPECT_NE(appBus, mainBus);
    Listener a{"app", &journal}, m{"main", &journal}, w{"world", &journal};
    appBus->Subscribe<&Listener::OnPing>(&a);
    mainBus->Subscribe<&Listener::OnPing>(&m);
    worldBus->Subscribe<&Listener::OnPing>(&w);
    worldBus->Fire(PingSignal{7});
    EXPECT_EQ(journal, (std::vector<std::string>{"app ping 7", "main ping 7", "world ping 7"}));
}

TEST_F(SignalBusTest, DestroyingAScopeCutsOffItsSubscriptionsAndOnlyItsOwn) {
    Listener shared{"shared", &journal}, m{"main", &journal}, w{"world", &journal};
    mainBus->Subscribe<&Listener::OnPing>(&shared);
    worldBus->Subscribe<&Listener::OnPing>(&shared); // same handler through a second scope: its own subscription
    mainBus->Subscribe<&Listener::OnPing>(&m);
    worldBus->Subscribe<PingSignal, &Listener::OnAny>(&w);
    mainBus->Fire(PingSignal{1});
    // Main and world subscriptions were made alternately and the journal keeps that order, so
    // delivery follows subscription order across scopes. Going scope by scope would have put "main
    // ping 1" second.
    EXPECT_EQ(journal, (std::vector<std::string>{"shared ping 1", "shared ping 1", "main ping 1", "world any"}));

    journal.clear();
    world.reset(); // the world scene unloads: its adapter ends its bus
    mainBus->Fire(PingSignal{2});
    EXPECT_EQ(journal, (std::vector<std::string>{"shared ping 2", "main ping 2"}));

    // The ended bus accepts calls without doing anything.
    EXPECT_TRUE(worldBus->TryUnsubscribe<&Listener::OnPing>(&shared));
    // True here does not mean that w is now subscribed: the next fire reaches only the two
    // handlers held by the main scope.
    EXPECT_TRUE(worldBus->TrySubscribe<&Listener::OnPing>(&w));
    journal.clear();
    appBus->Fire(PingSignal{3});
    EXPECT_EQ(journal, (std::vector<std::string>{"shared ping 3", "main ping 3"}));

    // An object of the ended scope that goes after it (its trigger's exit as it is destroyed) fires late: the
    // ended bus delivers nothing, since the brokers it knew may have gone with its scope.
    journal.clear();
    worldBus->Fire(PingSignal{4});
    EXPECT_TRUE(journal.empty());
}

TEST_F(SignalBusTest, DuplicateAndMissingSubscriptionsFailWithTheirMessages) {
    Listener l{"l", &journal};
    mainBus->Subscribe<&Listener::OnPing>(&l);
    struct Case {
        // std::function lets calls to different template instantiations share one table.
        std::function<void()> call;
        std::string message;
    };
    // The second case asks the world bus to drop a handler that the main bus holds. A subscription
    // belongs to the bus that made it, so this counts as missing.
    const std::vector<Case> cases = {
        {[&] { mainBus->Subscribe<&Listener::OnPing>(&l); }, "PingSignal - Listener::OnPing - Already subscribed"},
        {[&] { worldBus->Unsubscribe<&Listener::OnPing>(&l); }, "PingSignal - Listener::OnPing - Not subscribed"},
        {[&] { mainBus->Unsubscribe<OtherSignal, &Listener::OnAny>(&l); },
         "OtherSignal - Listener::OnAny - Not subscribed"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "expected: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    EXPECT_FALSE(mainBus->TrySubscribe<&Listener::OnPing>(&l));
    mainBus->Fire(PingSignal{4});
    EXPECT_EQ(journal, (std::vector<std::string>{"l ping 4"})) << "still subscribed once";
    // A null listener is refused with the same exception type as a duplicate.
    EXPECT_THROW(mainBus->Subscribe<&Listener::OnPing>(static_cast<Listener*>(nullptr)), std::invalid_argument);
}

TEST_F(SignalBusTest, ParameterlessHandlerIsOneSubscriptionPerSignalTypeAndUnsubscribesByItself) {
    Listener l{"l", &journal};
    mainBus->Subscribe<PingSignal, &Listener::OnAny>(&l);
    // The signal type is part of a subscription's identity, so the same object and handler can be
    // added again here without being a duplicate.
    mainBus->Subscribe<OtherSignal, &Listener::OnAny>(&l);
    mainBus->Fire<OtherSignal>();
    mainBus->Unsubscribe<PingSignal, &Listener::OnAny>(&l);
    mainBus->Fire(PingSignal{});
    mainBus->Fire(OtherSignal{});
    // One line comes from each OtherSignal; the ping fired between them finds its subscription
    // already removed.
    EXPECT_EQ(journal, (std::vector<std::string>{"l any", "l any"}));
}

TEST_F(SignalBusTest, ValueInitialisedAndEnumerationSignals) {
    Listener l{"l", &journal};
    mainBus->Subscribe<&Listener::OnPing>(&l);
    mainBus->Subscribe<&Listener::OnAction>(&l);
    mainBus->Fire<PingSignal>();
    mainBus->Fire(ContextAction::Pickup);
    mainBus->Fire<ContextAction>();
    struct Nobody {};
    // A signal type that nobody subscribed to is fired without error and adds nothing to the
    // journal.
    mainBus->Fire(Nobody{});
    EXPECT_EQ(journal, (std::vector<std::string>{"l ping 0", "l action 2", "l action 0"}));
}

TEST_F(SignalBusTest, SubscriptionChangesDuringDeliveryAreSafe) {
    struct Chain {
        SignalBus* bus;
        std::vector<std::string>* journal;
        Listener* late;
        void First(const PingSignal&) {
            journal->push_back("first");
            // First was subscribed before Second, so it runs while Second is still waiting its
            // turn. The removal takes effect within the same delivery, and Second is not called at
            // all.
            bus->TryUnsubscribe<&Chain::Second>(this);
            // An addition waits for the next fire, so "late" is missing from the first journal and
            // present in the second. First runs again then, and the Try forms are needed because
            // the plain ones throw on a repeated change.
            bus->TrySubscribe<&Listener::OnPing>(late);
        }
        void Second(const PingSignal&) { journal->push_back("second"); }
    };
    Listener late{"late", &journal};
    Chain chain{mainBus.get(), &journal, &late};
    mainBus->Subscribe<&Chain::First>(&chain);
    mainBus->Subscribe<&Chain::Second>(&chain);
    mainBus->Fire(PingSignal{1});
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    journal.clear();
    mainBus->Fire(PingSignal{2});
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "late ping 2"}));
}

TEST(SignalBusWithoutBrokers, ReportsTheSignalAsNotDeclared) {
    auto scope = di::Scope::CreateRoot([](di::ContainerBuilder& b) {
        b.Register<ContainerWrapper>(di::Lifetime::Scoped).AsImplementedInterfaces();
        // The bus is registered by hand instead of through RegisterSignalBus, so the scope has no
        // source of brokers and the fire reports the signal type by name.
        b.Register<SignalBus>(di::Lifetime::Scoped).AsSelf();
    });
    try {
        scope->Resolve<SignalBus>()->Fire(PingSignal{});
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "PingSignal - Signal not declared");
    }
}

TEST(SignalBusDeclared, DeclaredBrokerIsTheSharedOne) {
    std::vector<std::string> journal;
    auto app = di::Scope::CreateRoot([](di::ContainerBuilder& b) {
        testing::registerKernel(b);
        DeclareSignal<PingSignal>(b);
    });
    auto scene = app->CreateChild({});
    // Both routes must lead to one object; with two brokers, a signal published through one would
    // miss the subscribers of the other.
    EXPECT_EQ(app->Resolve<MessageBroker<PingSignal>>().get(), &app->Resolve<MessageBrokers>()->Get<PingSignal>());
    Listener l{"l", &journal};
    scene->Resolve<SignalBus>()->Subscribe<&Listener::OnPing>(&l);
    app->Resolve<SignalBus>()->Fire(PingSignal{5});
    EXPECT_EQ(journal, (std::vector<std::string>{"l ping 5"}));
}

// Table workers fire their read report while the main thread fires signals the bus has not looked up yet.
TEST_F(SignalBusTest, WorkersFireWhileTheMainThreadAddsBrokersToTheCache) {
    // Each round takes a fresh scope and so a new bus with nothing looked up, which gives the
    // threads 60 chances to collide.
    for (int round = 0; round < 60; ++round) {
        auto scope = main->CreateChild({});
        auto bus = scope->Resolve<SignalBus>();
        Counter counter;
        bus->Subscribe<PingSignal, &Counter::OnPing>(&counter);
        std::atomic<bool> stop = false;
        std::vector<std::thread> workers;
        for (int i = 0; i < 4; ++i) {
            // The lambda captures locals by reference, so every worker must be joined before the
            // round ends.
            workers.emplace_back([&] {
                while (!stop) {
                    bus->Fire(PingSignal{});
                }
            });
        }
        // Waiting for eight deliveries makes sure that workers are already firing when the main
        // thread starts to look up new types.
        while (counter.calls < 8) {
            std::this_thread::yield();
        }
        FireEach(*bus, std::make_integer_sequence<int, 96>());
        stop = true;
        for (auto& worker : workers) {
            worker.join();
        }
        // Reached only after the joins, so no delivery can still be using the counter when it is
        // removed and destroyed.
        bus->Unsubscribe<PingSignal, &Counter::OnPing>(&counter);
    }
}

} // namespace
} // namespace framework
