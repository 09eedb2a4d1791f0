#pragma once

#include "engine/core/engine.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"
#include "framework/ui/ui_runtime.h"
#include "template/statemachine/state.h"

#include <memory>
#include <string_view>

namespace game {

inline constexpr std::string_view kWorldScene = "Env";

// The states that move the player between the home screen and the world, with what they reach in the main scope.
class SceneFlowState : public apptemplate::StateWithMachine {
public:
    using Dependencies = framework::di::Deps<framework::IScreenManager, framework::IGameAssets, framework::SignalBus,
                                             framework::UIRuntime>;

    SceneFlowState(std::shared_ptr<framework::IScreenManager> screenManager,
                   std::shared_ptr<framework::IGameAssets> gameAssets, std::shared_ptr<framework::SignalBus> signalBus,
                   std::shared_ptr<framework::UIRuntime> runtime)
        : screenManager_(std::move(screenManager)), gameAssets_(std::move(gameAssets)),
          signalBus_(std::move(signalBus)), runtime_(std::move(runtime)) {}

    void Exit() override {}

protected:
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<framework::UIRuntime> runtime_;
};

// The home screen: recycles pooled objects, closes every screen, unloads the world and opens the home screen.
class ChooseModeState : public SceneFlowState {
public:
    using SceneFlowState::SceneFlowState;

    void Enter() override;

private:
    engine::Task<void> Entering();
};

// Play: loads the world additively behind the in-game loading screen, unless it is loaded already.
class GamePlayState : public SceneFlowState {
public:
    using SceneFlowState::SceneFlowState;

    void Enter() override;

private:
    engine::Task<void> Entering();
};

// Whether the world scene is loaded.
bool IsWorldLoaded(engine::Engine& engine);

} // namespace game
