/*
 * Declares the home screen in two layers. HomeScreenView and ModeItem only hold weak references to
 * engine objects, while their presenters hold the services, tweens and click connections.
 * HomeScreenPresenter owns one ModeItemPresenter per cell through listMode. A ModeItemModel
 * carries a mode's record down to its cell and a callback back up, so a cell needs no pointer to
 * the screen.
 */
#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/game_assets.h"
#include "framework/di/dependency_container.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/base_ui_item_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/signals/progress_signals.h"
#include "game/shell/state/game_state_machine.h"
#include "game/tables/game_mode_blueprint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

// The home screen's model; a new one for every opening.
struct GamePlayScreenModel {};

// What a cell is bound to: the record to show and the function to call with an integer when the
// mode is picked. The signature fits HomeScreenPresenter::OnSelectMode.
struct ModeItemModel {
    GameModeRecord ModeRecord;
    // Calling an empty std::function throws std::bad_function_call, so fill this in before the
    // model is bound.
    std::function<void(std::int32_t)> OnSelectModeAction;
};

// One game mode of the home screen: its picture, its name or a lock, and the marker of the selected mode.
class ModeItem : public engine::CloneableComponent<ModeItem, framework::TViewMono> {
public:
    // A pooled copy takes its parts from its own children.
    void BindParts();

    std::int32_t Index = 0;
    // Apart from Rect, these references bear the names of the child objects built by
    // ModeItemTemplate; rename both sides together.
    engine::Weak<engine::Image> ImgMode;
    engine::Weak<engine::GameObject> ModeSelected;
    engine::Weak<engine::Button> BtnSelect;
    engine::Weak<engine::GameObject> GoLocked;
    engine::Weak<engine::Text> TxtModeName;
    engine::Weak<engine::Text> TxtModeComingSoon;
    engine::Weak<engine::GameObject> ModeTitle;
    engine::Weak<engine::RectTransform> Rect;
};

// Drives one ModeItem. OnSelected and OnDeselected are the two sides of one state, and share the
// single scaleTween_.
class ModeItemPresenter : public framework::BaseUIItemPresenter<ModeItem, ModeItemModel> {
public:
    using Dependencies = framework::di::Deps<framework::IViewTemplates, framework::LoadImageHelper>;

    // A 200 by 240 cell measures 300 by 360 at the selected scale and 160 by 192 at the resting
    // one.
    static constexpr float SelectedScale = 1.5f;
    static constexpr float RestingScale = 0.8f;
    static constexpr double SelectSeconds = 0.5;

    // Only the image helper has a field in this class; the view templates do not.
    ModeItemPresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                      std::shared_ptr<framework::LoadImageHelper> loadImageHelper);

    // Gives 0 when there is no view, which is also the default Index, so a result of 0 does not
    // prove that a cell is bound.
    std::int32_t ModeIndex() const { return View() ? View()->Index : 0; }
    void BindData(const ModeItemModel& model) override;
    void OnSelected();
    void OnDeselected();

private:
    // Takes the key by value because a coroutine can outlive the caller's string; its own copy
    // stays valid across a suspension.
    engine::Task<void> LoadImage(std::string key);

    std::shared_ptr<framework::LoadImageHelper> loadImageHelper_;
    engine::Connection select_;
    engine::Tween scaleTween_;
};

// The references do not keep their targets alive, so test the result of get() before each use. The
// single fields have the same names as the objects made in HomeScreenViewTemplate.
class HomeScreenView : public framework::BaseView {
public:
    engine::Weak<engine::Button> playBtn;
    engine::Weak<engine::Button> settingBtn;
    engine::Weak<engine::Button> shopBtn;
    engine::Weak<engine::RectTransform> Content;
    engine::Weak<engine::Text> CoinTxt;
    std::vector<engine::Weak<engine::Transform>> ListMode;

protected:
    void CreatedHook() override;
};

// The first screen: the coin balance and one cell per shown game mode; the player picks a mode and plays. Its
// cells are made anew at every opening and pop in one after the other; the play button follows whether the
// current mode is available.
class HomeScreenPresenter : public framework::BaseScreenPresenter<HomeScreenView, GamePlayScreenModel> {
public:
    // The same string names the view in HomeScreenViewTemplate; change the two together.
    SCREEN_INFO("HomeScreenView")
    using Dependencies =
        framework::di::Deps<framework::IGameAssets, framework::SignalBus, GameStateMachine, framework::IScreenManager,
                            GameModeBlueprint, framework::IDependencyContainer, LocalDataHandleService>;

    static constexpr const char* CellTemplate = "ModeItem";
    static constexpr double PopInDelaySeconds = 0.5;
    static constexpr double PopInSeconds = 0.25;
    // Shorter than the 0.25 s of one pop, so cells started one step apart overlap: the second
    // begins 0.15 s after the first, with 0.1 s of the first still to run.
    static constexpr double PopInStepSeconds = 0.15;
    // Between two cells of the row: room for a selected cell's larger scale.
    static constexpr float CellSpacing = 160.0f;

    // The parameters stand in the same order as the types in Dependencies; keep both lists in
    // step. The signal bus is the one service without a field in this class.
    HomeScreenPresenter(std::shared_ptr<framework::IGameAssets> gameAssets, std::shared_ptr<framework::SignalBus> bus,
                        std::shared_ptr<GameStateMachine> stateMachine,
                        std::shared_ptr<framework::IScreenManager> screenManager,
                        std::shared_ptr<GameModeBlueprint> gameModeBlueprint,
                        std::shared_ptr<framework::IDependencyContainer> container,
                        std::shared_ptr<LocalDataHandleService> localData);
    ~HomeScreenPresenter() override;

    using BaseScreenPresenter::BindData;
    // The using-declaration above keeps the base class's BindData overloads visible, which this
    // declaration would otherwise hide.
    engine::Task<void> BindData(std::shared_ptr<GamePlayScreenModel> model) override;
    void OnClickPlay();
    void OnClickSetting();
    void OnSelectMode(std::int32_t modeId);
    // Returns the live list, not a copy. As cells are made anew at every opening, don't hold the
    // reference's elements or iterators across one.
    const std::vector<std::shared_ptr<ModeItemPresenter>>& Cells() const { return listMode; }

protected:
    void OnViewReady() override;
    void OnViewDestroyed() override;

private:
    void OnCoinChanged(const OnLocalDataChangeSignal& signal);
    engine::Task<void> BuildCells();
    void CheckPlayButton();
    // The pointer is borrowed, as ownership stays with listMode; check it for null and don't store
    // it.
    ModeItemPresenter* CellOf(std::int32_t modeId) const;
    engine::Task<void> Play();

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<GameStateMachine> stateMachine_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<GameModeBlueprint> gameModeBlueprint_;
    std::shared_ptr<framework::IDependencyContainer> container_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::vector<std::shared_ptr<ModeItemPresenter>> listMode;
    std::vector<engine::Tween> popIn_;
    std::vector<engine::Connection> clicks_;
    engine::TypedAssetHandle<engine::ObjectTemplate> cellTemplate_;
    unsigned opening_ = 0;
    bool subscribed_ = false;
};

} // namespace game
