/*
 * Declares two popups, each as a view paired with a presenter: the achievement list and the toast
 * shown for one claimed achievement. The views hold weak references to scene parts and fill them
 * in their creation hooks. The presenters receive shared services through their constructors and
 * do the work, from loading to animation. The list is bound to an empty model and relies on its
 * services for content, while the toast is bound to the model of the achievement it announces.
 */
#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/assets/game_assets.h"
#include "framework/di/dependency_container.h"
#include "framework/localization/base_localized_text.h"
#include "framework/localization/localization_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/achievement_item_presenter.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/notice_popups.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/tables/achievement_blueprint.h"

#include <memory>
#include <vector>

namespace game {

// Empty on purpose of the base template, which needs a model type; the list presenter has its
// services to draw on instead.
struct UIPopupAchievementModel {};

// The cells stand one under the other across the list's content, which grows to hold them.
class UIPopupAchievementView : public framework::BaseView {
public:
    // One cell and the gap below it take 132 + 12 = 144 units, so ten cells with nine gaps between
    // them need 1320 + 108 = 1428.
    static constexpr float CellHeight = 132.0f;
    static constexpr float CellSpacing = 12.0f;

    // Weak, because the scene owns these objects; a reference can turn empty once its object is
    // gone, so test it before use.
    engine::Weak<engine::RectTransform> achievementsParent;
    engine::Weak<engine::Button> btnClose;
    engine::Weak<engine::Text> txtCompletion;
    engine::Weak<engine::ScrollRect> scrollRect;
    engine::Weak<engine::RectTransform> Rect;
    std::vector<engine::Weak<AchievementItemView>> achievements;
    engine::Weak<engine::RectTransform> CurrentSnap;

protected:
    void CreatedHook() override;
};

// The list of every achievement: its progress, the claim of a finished one, and the finish of an unfinished one
// by a rewarded ad. It rebuilds its cells on every opening and, when one waits to be claimed, scrolls to it.
class UIPopupAchievementPresenter
    : public framework::BasePopupPresenter<UIPopupAchievementView, UIPopupAchievementModel> {
public:
    POPUP_INFO("UIPopupAchievementView", false, false, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, framework::IGameAssets,
                                             AchievementHandleService, AchievementBlueprint,
                                             framework::IDependencyContainer, LocalDataHandleService, IAdServices>;

    static constexpr const char* CellTemplate = "AchievementItemView";
    static constexpr double PanelSeconds = 0.5;
    // Twice PanelSeconds: counted from the same moment, the panel's scale-in has been over for
    // half a second when this delay ends.
    static constexpr double ScrollDelaySeconds = 1.0;
    static constexpr float ScrollSpeed = 2.5f;

    // The parameters stand in the same order as the types in Dependencies, so a new service has to
    // be added at the same position in both. The signal bus and the log have no member here.
    UIPopupAchievementPresenter(
        std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::ILogService> logService,
        std::shared_ptr<framework::IGameAssets> gameAssets, std::shared_ptr<AchievementHandleService> achievements,
        std::shared_ptr<AchievementBlueprint> blueprint, std::shared_ptr<framework::IDependencyContainer> container,
        std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<IAdServices> adServices);

    engine::Task<void> OpenViewAsync() override;
    using BasePopupPresenter::BindData;
    // The using line above keeps the base's other BindData overloads visible, which this
    // declaration would otherwise hide. The model comes as a shared pointer by value, so the
    // coroutine keeps it alive while it is suspended.
    engine::Task<void> BindData(std::shared_ptr<UIPopupAchievementModel> model) override;

    // Gives out the live list and not a copy: a rebuild of the cells changes it under the caller,
    // and the reference must not outlive the presenter.
    const std::vector<std::shared_ptr<AchievementItemPresenter>>& Cells() const { return listAchievements; }
    // Takes its own share of the cell's presenter, which therefore stays alive during the call
    // even if the list is cleared meanwhile.
    void HandleSkipAd(std::int32_t id, std::shared_ptr<AchievementItemPresenter> cell);
    void OnSkipAchievement(std::int32_t id);
    void OnCloseScreen();
    // The panel scales in from nothing on every opening.
    void OnOpenScreen();

protected:
    void OnViewReady() override;

private:
    engine::Task<void> InitAchievements();
    // The caller hands in the number of its opening, which can be compared with opening_ after the
    // wait to recognise a scroll that belongs to an earlier one.
    engine::Task<void> ScrollLater(unsigned opening);
    void PlaceCell(engine::GameObject& cell, std::size_t index);
    void ScrollToNearest();
    void RefreshCompletion();
    void OnClose();
    void ScalePanel(float from, float to, engine::Ease ease, std::function<void()> done);

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<AchievementHandleService> achievements_;
    std::shared_ptr<AchievementBlueprint> blueprint_;
    std::shared_ptr<framework::IDependencyContainer> container_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<IAdServices> adServices_;

    std::vector<std::shared_ptr<AchievementItemPresenter>> listAchievements;
    std::int32_t lastItemSnap = 0;
    // A member and not a local, so the handle lives on after the coroutine that loads through it
    // has ended.
    engine::TypedAssetHandle<engine::ObjectTemplate> cellTemplate_;
    std::vector<engine::Connection> cellClicks_;
    engine::Connection closeClick_;
    engine::Tween panelTween_;
    // Unsigned, so it wraps to zero instead of overflowing; compare its values for equality, not
    // for order.
    unsigned opening_ = 0;
};

class UIPopupAchievementNoticeView : public framework::BaseView {
public:
    engine::Weak<engine::Text> txtAchievementName;
    engine::Weak<framework::BaseLocalizedText> txtNameLocalized;
    engine::Weak<engine::Image> imgAchievementIcon;
    engine::Weak<engine::Text> txtReward;
    engine::Weak<engine::CanvasGroup> canvasGroup;
    engine::Weak<engine::RectTransform> content;

protected:
    void CreatedHook() override;
};

// The toast of a claimed achievement: its name, icon and reward, bounced in, held, faded out and closed, 3 s in
// all on game time.
class UIPopupAchievementNoticePresenter
    : public framework::BasePopupPresenter<UIPopupAchievementNoticeView, AchievementNoticeModel> {
public:
    POPUP_INFO("UIPopupAchievementNoticeView", false, false, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService,
                                             framework::LocalizationService, framework::LoadImageHelper>;

    // Chinese for "Reward: ". The trailing space is part of the text, so whatever follows can be
    // appended directly.
    static constexpr const char* RewardPrefix = "奖励: ";

    UIPopupAchievementNoticePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                      std::shared_ptr<framework::ILogService> logService,
                                      std::shared_ptr<framework::LocalizationService> localization,
                                      std::shared_ptr<framework::LoadImageHelper> loadImageHelper);

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<AchievementNoticeModel> model) override;

private:
    void ActivenessHandler();
    // The key is passed by value because a coroutine may resume after the caller's string is gone.
    engine::Task<void> LoadIcon(std::string key);

    std::shared_ptr<framework::LocalizationService> localization_;
    std::shared_ptr<framework::LoadImageHelper> loadImageHelper_;
    // Kept as members so that a running tween can still be reached after the method that started
    // it has returned.
    engine::Tween tweenEnable;
    engine::Tween tweenDisable;
    engine::Tween tweenFade_;
};

} // namespace game
