/*
 * Pairs a list cell's view, a set of weak handles to its parts, with a presenter that fills them
 * from a table row and the saved progress. The list sets the view on a new presenter and then
 * calls BindData; from there the presenter reacts to button presses and time signals. The view's
 * IsPlayed and IsLocked hold what the last display pass found, and the presenter's accessors read
 * them. RemoveSignal ends the reactions before a cell returns to the pool.
 */
#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "framework/assets/game_assets.h"
#include "framework/localization/localization_service.h"
#include "framework/app/log_service.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/base_ui_item_presenter.h"
#include "framework/ui/load_image_helper.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

struct MiniGameItemModel {
    // The type is qualified because the member has the same name, which would otherwise change the
    // name's meaning inside the struct.
    game::MiniGameRecord MiniGameRecord;
};

// One mini-game's cell in the list: its faces (locked, not played, played with its record), badges and the one
// button. The parts are found by name below the cell (BindParts), so a pooled copy refers to its own.
class MiniGameItemView : public engine::CloneableComponent<MiniGameItemView, framework::TViewMono> {
public:
    // The table row's Id, the key for both the blueprint and the saved data. The list sets it
    // before BindData.
    std::int32_t Index = 0;
    engine::Weak<engine::Image> ImgTitle;
    engine::Weak<engine::Image> ImgReview;
    engine::Weak<engine::Image> ImgGrade;
    engine::Weak<engine::Text> TxtTime;
    engine::Weak<engine::Text> TxtAttempts;
    engine::Weak<engine::Text> TxtBestTime;
    engine::Weak<engine::Text> TxtTimeValue;
    engine::Weak<engine::Text> TxtAttemptsValue;
    engine::Weak<engine::Text> TxtBestTimeValue;
    engine::Weak<engine::Text> TxtTimeUnlock;
    engine::Weak<engine::Image> ImgLocked;
    engine::Weak<engine::GameObject> LockTime;
    engine::Weak<engine::GameObject> LockCoin;
    engine::Weak<engine::Text> TxtUnlockCoinValue;
    engine::Weak<engine::Text> TxtCoinValue;
    engine::Weak<engine::Button> BtnEnter;
    // The list's play handler; invoked after the play signal.
    std::function<void()> OnPlayClick;
    // True when the game is unlocked and has at least one saved attempt.
    bool IsPlayed = false;
    // Taken from the saved data by SetUpDisplay and cleared as soon as an unlock starts, ahead of
    // its effect. Time signals are ignored while it is false.
    bool IsLocked = false;
    engine::Weak<engine::GameObject> Detail;
    engine::Weak<engine::GameObject> Locked;
    engine::Weak<engine::GameObject> UnlockByAds;
    engine::Weak<engine::GameObject> UnlockByCoin;
    engine::Weak<engine::GameObject> NotPlay;
    engine::Weak<engine::GameObject> EffectUnlock;
    // Shown and hidden through its alpha alone, which ShowNotEnough fades in and out.
    engine::Weak<engine::CanvasGroup> NoticeMoney;

    // Points every part at the object of its name below this cell.
    void BindParts();
};

// The presenter of one cell: shows the saved state, plays an unlocked mini-game, unlocks a locked one by a
// rewarded advertisement or coins, and unlocks a time-locked one when the play-time counter reaches its mark.
class MiniGameItemPresenter : public framework::BaseUIItemPresenter<MiniGameItemView, MiniGameItemModel>,
                              public std::enable_shared_from_this<MiniGameItemPresenter> {
public:
    static constexpr const char* AdPlacement = "reward_get_minigame_unlock";
    static constexpr const char* UnlockSound = "SFX_UnlockMiniGame";

    using Dependencies =
        framework::di::Deps<framework::IViewTemplates, framework::IGameAssets, framework::LoadImageHelper,
                            framework::LocalizationService, framework::ILogService, MiniGameBlueprint,
                            LocalDataHandleService, framework::SignalBus, IAdServices>;

    MiniGameItemPresenter(std::shared_ptr<framework::IViewTemplates> templates,
                          std::shared_ptr<framework::IGameAssets> gameAssets,
                          std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                          std::shared_ptr<framework::LocalizationService> localization,
                          std::shared_ptr<framework::ILogService> log, std::shared_ptr<MiniGameBlueprint> blueprint,
                          std::shared_ptr<LocalDataHandleService> localData,
                          std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<IAdServices> adServices);
    ~MiniGameItemPresenter() override;

    using BaseUIItemPresenter::SetView;
    // Needs a view whose parts and Index are set. Binding again replaces the click connection
    // instead of adding a second one.
    void BindData(const MiniGameItemModel& model) override;
    void RemoveSignal();

    bool IsLocked() const { return View() && View()->IsLocked; }
    bool IsPlayed() const { return View() && View()->IsPlayed; }
    // Returns 0 without a view, the same value as a view whose Index was not set.
    std::int32_t Index() const { return View() ? View()->Index : 0; }
    std::int32_t CurrentTime() const { return currentTime; }

    void OnEnter();

private:
    engine::Task<void> SetUpDisplay();
    void ShowRecord(const MiniGameRecord& record, const MiniGameData& saved);
    engine::Task<void> ShowGrade(const MiniGameRecord& record, const MiniGameData& saved);
    void OnTimeUnlock(const MiniGameTimeUnlock& signal);
    engine::Task<void> UnlockSequence(engine::CancellationToken token);
    void StartUnlock();
    void ShowNotEnough();
    void Play();

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<framework::LoadImageHelper> loadImageHelper_;
    std::shared_ptr<framework::LocalizationService> localization_;
    std::shared_ptr<framework::ILogService> log_;
    std::shared_ptr<MiniGameBlueprint> blueprint_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<IAdServices> adServices_;

    MiniGameItemModel model_;
    // Parsed from the row's Type text in BindData and sent with the start signal in Play.
    MiniGameType type = MiniGameType::None;
    // The mark to reach; each signal's Time is subtracted from it to get what is left.
    std::int32_t timeToUnlock = 0;
    // What was left at the last accepted signal, held at 0 or more. It is 0 before the first one
    // too, so 0 alone does not mean unlocked.
    std::int32_t currentTime = 0;
    engine::Connection enterClick_;
    engine::Tween noticeTween_;
    // Holds the running UnlockSequence; StartUnlock stops the previous one before replacing it.
    engine::RoutineHandle unlock_;
    // True while OnTimeUnlock is registered on the signal bus, so RemoveSignal knows whether there
    // is anything to undo.
    bool subscribed_ = false;
};

} // namespace game
