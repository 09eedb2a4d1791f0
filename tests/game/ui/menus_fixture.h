#pragma once

#include "game/progress/progress_fixture.h"
#include "game/progress/quest_service.h"
#include "game/shell/state/game_state_machine.h"
#include "game/shell/state/gameplay_states.h"
#include "game/tables/game_mode_blueprint.h"
#include "game/tables/weapon_blueprint.h"
#include "game/ui/pause/ui_popup_pause.h"
#include "screens_fixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

// Counts the pause popup's requests to leave a mini-game.
class MenusMiniGameLeave : public IMiniGameLeave {
public:
    void LeaveMiniGame() override { ++left; }
    int left = 0;
};

// A game state that only writes down that it was entered.
class MenusRecordingState : public apptemplate::IState {
public:
    MenusRecordingState(std::vector<std::string>& entered, std::string name)
        : entered_(entered), name_(std::move(name)) {}
    void Enter() override { entered_.push_back(name_); }
    void Exit() override {}

private:
    std::vector<std::string>& entered_;
    std::string name_;
};

// The game screens with what the menus add: the weapon and game-mode tables, the quest service and a state
// machine whose home and play states only record their entries.
class MenusFixture : public ScreensFixture {
protected:
    explicit MenusFixture(engine::Vector2 screen = {1280.0f, 720.0f})
        : ScreensFixture(screen, [this](framework::di::ContainerBuilder& b) {
              ShippedTables tables;
              b.RegisterInstance(std::make_shared<WeaponBlueprint>(tables.Get<WeaponBlueprint>())).AsSelf();
              b.RegisterInstance(std::make_shared<GameModeBlueprint>(tables.Get<GameModeBlueprint>())).AsSelf();
              b.Register<QuestService>(framework::di::Lifetime::Singleton).AsSelf();
              b.Register<IMiniGameLeave>(framework::di::Lifetime::Singleton, [this](framework::di::Scope&) {
                   return std::static_pointer_cast<IMiniGameLeave>(miniGameLeave);
               }).AsSelf();
              // Made when first resolved, once the fixture (and its list of entries) exists.
              b.Register<GameStateMachine>(framework::di::Lifetime::Singleton, [this](framework::di::Scope& s) {
                   apptemplate::StateList states{{framework::di::typeOf<ChooseModeState>(),
                                                  std::make_shared<MenusRecordingState>(entered, "ChooseModeState")},
                                                 {framework::di::typeOf<GamePlayState>(),
                                                  std::make_shared<MenusRecordingState>(entered, "GamePlayState")}};
                   return std::make_shared<GameStateMachine>(states, s.Resolve<framework::SignalBus>(),
                                                             std::make_shared<RecordingLog>());
               }).AsSelf();
          }) {}

    // Opens the screen as the game does (inside the scheduler), lets a second pass, and returns its presenter.
    template <typename TPresenter, typename... Args>
    std::shared_ptr<TPresenter> openScreen(Args... args) {
        std::optional<engine::Task<std::shared_ptr<TPresenter>>> task;
        run([&] { task.emplace(manager->template OpenScreen<TPresenter>(args...)); });
        seconds(1.0);
        return task->isCompleted() ? task->get() : nullptr;
    }
    // A tap on one widget, through the pointer as a player's.
    bool tapOn(engine::GameObject& widget) { return automation.click(widget); }

    std::vector<std::string> entered;
    std::shared_ptr<MenusMiniGameLeave> miniGameLeave = std::make_shared<MenusMiniGameLeave>();
};

} // namespace game::testing
