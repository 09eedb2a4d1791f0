/*
 * Registers the state machine with a factory that creates one instance of each type in
 * GameStateFamily and hands the list to the machine.
 */
#include "framework/di/container_extensions.h"
#include "framework/reflection/family.h"
#include "game/shell/state/game_state_machine.h"
#include "game/shell/state/game_states.h"
#include "game/shell/state/gameplay_states.h"
#include "game/shell/state/simple_states.h"

namespace game {

namespace GameStateMachineInstall {

void Install(framework::di::ContainerBuilder& builder) {
    using namespace framework;
    // Runs at resolve time, so the states and the machine take their dependencies from the same
    // scope.
    auto make = [](di::Scope& scope) {
        apptemplate::StateList states;
        ReflectionExtensions::ForEachType<ReflectionExtensions::GetDerivedTypes<apptemplate::IState, GameStateFamily>>(
            [&](auto type) {
                using T = typename decltype(type)::type;
                // Each state is stored under its own type, and Instantiate needs the complete
                // class, so a new state's header must be included above.
                states.push_back({di::typeOf<T>(), ContainerExtensions::Instantiate<T>(scope)});
            });
        return std::make_shared<GameStateMachine>(std::move(states), scope.Resolve<SignalBus>(),
                                                  scope.Resolve<ILogService>());
    };
    builder.Register<GameStateMachine>(di::Lifetime::Singleton, make).AsImplementedInterfaces().AsSelf();
}

} // namespace GameStateMachineInstall

} // namespace game
