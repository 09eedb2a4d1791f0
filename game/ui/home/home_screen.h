#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "game/shell/state/game_state_machine.h"

namespace game {

// The home screen's model; a new one for every opening.
struct GamePlayScreenModel {};

class HomeScreenView : public framework::BaseView {
public:
    engine::Weak<engine::Button> PlayButton;

protected:
    void CreatedHook() override;
};

// The home screen. A stand-in with its Play button until the game screens bring the whole menu.
class HomeScreenPresenter : public framework::BaseScreenPresenter<HomeScreenView, GamePlayScreenModel> {
public:
    SCREEN_INFO("HomeScreenView")
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, GameStateMachine>;

    HomeScreenPresenter(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<framework::ILogService> log,
                        std::shared_ptr<GameStateMachine> stateMachine);

    using BaseScreenPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<GamePlayScreenModel>) override { co_return; }
    void OnClickPlay();

protected:
    void OnViewReady() override;

private:
    engine::Task<void> Play();

    std::shared_ptr<GameStateMachine> stateMachine_;
    engine::Connection click_;
};

} // namespace game
