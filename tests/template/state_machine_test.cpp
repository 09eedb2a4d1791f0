/*
 * Checks the order in which the state machine leaves and enters states and fires its signals. The
 * states and the signal watcher write into one shared journal, so a single comparison covers the
 * order between both kinds of event. The fixture clears that journal, builds a signal bus from a
 * container scope and gives the machine three states; each test then drives TransitionTo and reads
 * the journal or the current state.
 */
#include "framework/app/log_service.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus.h"
#include "framework/signals/signal_bus_registration.h"
#include "template/statemachine/state_machine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace apptemplate {
namespace {

std::vector<std::string> journal;

struct Model {
    int value = 0;
};

struct Walk : StateWithMachine {
    void Enter() override { journal.push_back("enter walk"); }
    void Exit() override { journal.push_back("exit walk"); }
};
struct Sprint : IState {
    void Enter() override { journal.push_back("enter sprint"); }
    void Exit() override { journal.push_back("exit sprint"); }
};
// Writes the model's value on entry, so the journal shows whether the model was set first: 7 for a
// model holding 7, -1 if Enter ran without one.
struct Fly : IStateWithModel<Model> {
    void Enter() override { journal.push_back("enter fly " + std::to_string(model ? model->value : -1)); }
    void Exit() override { journal.push_back("exit fly"); }
    void SetModel(std::shared_ptr<Model> m) override { model = std::move(m); }
    std::shared_ptr<Model> model;
};
// Left out of the fixture's state list, so it serves as the unknown state.
struct Swim : IState {
    void Enter() override {}
    void Exit() override {}
};

struct Watcher {
    void OnEnter(const OnStateEnterSignal&) { journal.push_back("signal enter"); }
    void OnExit(const OnStateExitSignal&) { journal.push_back("signal exit"); }
};

struct StateMachineTest : ::testing::Test {
    StateMachineTest() {
        journal.clear();
        scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
        // Subscribed before the first transition, so that no signal is missed in the journal.
        bus->Subscribe<&Watcher::OnEnter>(&watcher);
        bus->Subscribe<&Watcher::OnExit>(&watcher);
        machine =
            std::make_unique<StateMachine>(StateList{{framework::di::typeOf<Walk>(), walk},
                                                     {framework::di::typeOf<Sprint>(), std::make_shared<Sprint>()},
                                                     {framework::di::typeOf<Fly>(), std::make_shared<Fly>()}},
                                           bus, std::make_shared<framework::LogService>());
    }
    ~StateMachineTest() override {
        // The bus was given the watcher's address, and members are destroyed in reverse order, so
        // the watcher goes before the bus. The subscriptions have to end while both still exist.
        bus->Unsubscribe<&Watcher::OnEnter>(&watcher);
        bus->Unsubscribe<&Watcher::OnExit>(&watcher);
    }

    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<framework::SignalBus> bus;
    // Kept as a member so that tests can compare CurrentState with its address.
    std::shared_ptr<Walk> walk = std::make_shared<Walk>();
    Watcher watcher;
    std::unique_ptr<StateMachine> machine;
};

TEST_F(StateMachineTest, SwitchesExitThenEntryWithSignalsBetween) {
    EXPECT_EQ(machine->CurrentState(), nullptr);
    machine->TransitionTo<Walk>();
    machine->TransitionTo<Sprint>();
    // The first switch has no state to leave, so the journal starts directly with the enter
    // signal.
    EXPECT_EQ(journal, (std::vector<std::string>{"signal enter", "enter walk", "exit walk", "signal exit",
                                                 "signal enter", "enter sprint"}));
    EXPECT_NE(machine->CurrentState(), walk.get());
}

TEST_F(StateMachineTest, TheCurrentStateAndUnknownStatesChangeNothing) {
    machine->TransitionTo<Walk>();
    // Drops the entries of the first transition, so the three calls below must add none.
    journal.clear();
    machine->TransitionTo<Walk>();
    machine->TransitionTo<Swim>();
    machine->TransitionTo<Swim>(std::make_shared<Model>());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine->CurrentState(), walk.get());
}

TEST_F(StateMachineTest, TheModelFormSetsTheModelBeforeTheEntry) {
    machine->TransitionTo<Fly>(std::make_shared<Model>(Model{7}));
    EXPECT_EQ(journal.back(), "enter fly 7");
    // A model for a state of another class is not applied.
    machine->TransitionTo<Walk, Model>(std::make_shared<Model>(Model{8}));
    // The last entry is still the one from Fly, so the machine neither left Fly nor entered Walk.
    EXPECT_EQ(journal.back(), "enter fly 7");
}

} // namespace
} // namespace apptemplate
