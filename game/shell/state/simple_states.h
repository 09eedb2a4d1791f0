/*
 * Declares the states that need little beyond signals, a time scale or a single screen.
 * PlayerDieState and PauseGameState derive from StateWithMachine, while the home, win and lose
 * states implement plain IState and start no transition themselves. Death is the one that runs on
 * after Enter returns: its coroutine waits, then moves the machine back to GamePlayState. The
 * pause is undone in Exit, so it lasts exactly as long as the state.
 */
#pragma once

#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"
#include "framework/ui/ui_runtime.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/shell/services/ui_service.h"
#include "game/shell/state/level_data.h"
#include "template/statemachine/state.h"

#include <memory>

namespace game {

// The rat's death: asks for an ad break, hides the UI, waits 4 s of game time and revives the rat.
class PlayerDieState : public apptemplate::StateWithMachine {
public:
    using Dependencies = framework::di::Deps<IUIService, framework::SignalBus, IAdServices>;

    PlayerDieState(std::shared_ptr<IUIService> uiService, std::shared_ptr<framework::SignalBus> signalBus,
                   std::shared_ptr<IAdServices> adServices)
        : uiService_(std::move(uiService)), signalBus_(std::move(signalBus)), adServices_(std::move(adServices)) {}

    void Enter() override;
    void Exit() override {}

private:
    // Uses the members again after its wait, so the state object must outlive the whole sequence.
    engine::Task<void> Dying();

    std::shared_ptr<IUIService> uiService_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<IAdServices> adServices_;
};

// Nearly stops time (1e-7, not 0) while paused.
class PauseGameState : public apptemplate::StateWithMachine {
public:
    using Dependencies = framework::di::Deps<IUIService, framework::SignalBus, framework::UIRuntime>;

    // The first two arguments are accepted to match Dependencies but not kept; only the runtime is
    // used.
    PauseGameState(std::shared_ptr<IUIService>, std::shared_ptr<framework::SignalBus>,
                   std::shared_ptr<framework::UIRuntime> runtime)
        : runtime_(std::move(runtime)) {}

    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<framework::UIRuntime> runtime_;
};

// Does nothing on entry or exit; the home screen is opened by ChooseModeState.
class GameHomeState : public apptemplate::IState {
public:
    void Enter() override {}
    void Exit() override {}
};

// Raises the level by one and shows the win screen.
class GameWinState : public apptemplate::IState {
public:
    using Dependencies = framework::di::Deps<framework::IScreenManager, LevelData>;

    GameWinState(std::shared_ptr<framework::IScreenManager> screenManager, std::shared_ptr<LevelData> levelData)
        : screenManager_(std::move(screenManager)), levelData_(std::move(levelData)) {}

    void Enter() override;
    void Exit() override {}

private:
    std::shared_ptr<framework::IScreenManager> screenManager_;
    // Shared with the other holders of the data, so the increment in Enter is visible to them.
    std::shared_ptr<LevelData> levelData_;
};

// Shows the lose screen and takes no LevelData, so a loss leaves the level unchanged.
class GameLoseState : public apptemplate::IState {
public:
    using Dependencies = framework::di::Deps<framework::IScreenManager>;

    explicit GameLoseState(std::shared_ptr<framework::IScreenManager> screenManager)
        : screenManager_(std::move(screenManager)) {}

    void Enter() override;
    void Exit() override {}

private:
    std::shared_ptr<framework::IScreenManager> screenManager_;
};

} // namespace game
