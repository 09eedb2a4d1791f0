/*
 * Declares a tabbed shop made of a popup presenter and small presenters for its item cells. A
 * DecorElementModel pairs one table record with a callback that takes an item id, the same shape
 * as the popup's three buy handlers, so a choice made in a cell can come back as an id. The popup
 * keeps one cell list for each tab, and its helpers find the list, the table row and the saved
 * record by TabType. Doors and walls share one purchase and reward path, while decorations have
 * their own.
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
#include "framework/localization/localization_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_ui_item_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/quest_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/shell/signals/progress_signals.h"
#include "game/tables/decor_blueprint.h"
#include "game/tables/door_blueprint.h"
#include "game/tables/wall_blueprint.h"
#include "game/world/tab_type.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The parts are weak references, so a ShopTab does not keep its button or content alive, and a
// copy points at the same objects. A tab left unfilled counts as Door.
struct ShopTab {
    engine::Weak<engine::Button> tabButton;
    engine::Weak<engine::RectTransform> tabContent;
    TabType tabType = TabType::Door;
};

// One item of the decor shop: its icon, its price or its advertisement badge, and the owned and chosen marks.
class DecorElement : public engine::CloneableComponent<DecorElement, framework::TViewMono> {
public:
    // A pooled copy takes its parts from its own children.
    void BindParts();

    std::int32_t id = 0;
    engine::Weak<engine::Button> btn;
    engine::Weak<engine::GameObject> selected;
    engine::Weak<engine::GameObject> selectedBorder;
    engine::Weak<engine::Image> itemIcon;
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::GameObject> ads;
    engine::Weak<engine::GameObject> priceContainer;
    engine::Weak<engine::Text> txtID;

    // The record type is spelled with its full namespace because the member bears the same name.
    // Unqualified, that name would change its meaning inside the struct, which the language
    // forbids.
    struct DecorElementModel {
        ::game::DecorRecord DecorRecord;
        std::function<void(std::int32_t)> Action;
    };

    class DecorElementPresenter : public framework::BaseUIItemPresenter<DecorElement, DecorElementModel> {
    public:
        using Dependencies = framework::di::Deps<framework::IViewTemplates, framework::LoadImageHelper,
                                                 framework::LocalizationService, framework::ILogService>;

        DecorElementPresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                              std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                              std::shared_ptr<framework::LocalizationService> localization,
                              std::shared_ptr<framework::ILogService> logService);

        // The id lives in the view and not in the presenter, so this gives 0 when there is no
        // view. A view whose id was never set also gives 0, so the result cannot tell the two
        // apart.
        std::int32_t Id() const { return View() ? View()->id : 0; }
        void BindData(const DecorElementModel& model) override;

        std::function<void(std::int32_t)> OnSelectDecor;

    private:
        // The model is taken by value so that the task has its own copy and does not depend on the
        // reference passed to BindData, which may end before the task does.
        engine::Task<void> Bind(DecorElementModel model);

        std::shared_ptr<framework::LoadImageHelper> loadImageHelper_;
        engine::Connection click_;
    };
};

class UIPopupDecor : public framework::BaseView {
public:
    engine::Weak<engine::Button> closeButton;
    engine::Weak<engine::ScrollRect> scrollRect;
    std::vector<ShopTab> shopTabs;
    engine::Weak<engine::Transform> content;
    engine::Weak<engine::CanvasGroup> NoticeNotEnoughMoney;
    engine::Weak<engine::Text> txtCoin;
    engine::Weak<engine::GameObject> tutorialHand;

protected:
    void CreatedHook() override;
};

// The shop that furnishes the rat house: doors, decorations and wall coverings in three tabs, bought with coins
// or unlocked after a number of watched rewarded ads; an owned door or wall covering is chosen here. The rat
// house follows it through signals (the camera on the tab's items, the chosen door and wall shown). The first
// close ends the decor lesson of the tutorial.
class UIPopupDecorPresenter : public framework::BasePopupPresenter<UIPopupDecor> {
public:
    POPUP_INFO("UIPopupDecor", false, false, false)
    using Dependencies =
        framework::di::Deps<framework::SignalBus, framework::LoadImageHelper, framework::LocalizationService,
                            LocalDataHandleService, framework::ILogService, DecorBlueprint, DoorBlueprint,
                            WallBlueprint, framework::IGameAssets, framework::IDependencyContainer, IAdServices,
                            framework::IScreenManager, QuestService>;
    using Cells = std::vector<std::shared_ptr<DecorElement::DecorElementPresenter>>;

    static constexpr const char* CellTemplate = "DecorElement";
    static constexpr double PanelSeconds = 0.5;
    static constexpr float ChosenTabX = -40.0f;

    // The parameters stand in the same order as the Dependencies list above; change both together.
    UIPopupDecorPresenter(
        std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
        std::shared_ptr<framework::LocalizationService> localization, std::shared_ptr<LocalDataHandleService> localData,
        std::shared_ptr<framework::ILogService> logService, std::shared_ptr<DecorBlueprint> decorBlueprint,
        std::shared_ptr<DoorBlueprint> doorBlueprint, std::shared_ptr<WallBlueprint> wallBlueprint,
        std::shared_ptr<framework::IGameAssets> gameAssets, std::shared_ptr<framework::IDependencyContainer> container,
        std::shared_ptr<IAdServices> adServices, std::shared_ptr<framework::IScreenManager> screenManager,
        std::shared_ptr<QuestService> questService);
    ~UIPopupDecorPresenter() override;

    engine::Task<void> OpenViewAsync() override;
    engine::Task<void> BindData() override;

    void OnChangeTab(const ShopTab& tab);
    void OnBuyDoor(std::int32_t id);
    void OnBuyDecor(std::int32_t id);
    void OnBuyWall(std::int32_t id);
    void OnCloseScreen();
    // Owned from the start (the table's Unlocked), without a signal.
    void UnlockDefaultItem();

    // Gives Door until a tab has been stored, because that is the default of ShopTab.
    TabType CurrentTab() const { return currentTab.tabType; }
    // These three return the live lists and not copies, so iterators into them do not survive a
    // rebuild of the tab.
    const Cells& DoorElements() const { return doorElements; }
    const Cells& DecorElements() const { return decorElements; }
    const Cells& WallElements() const { return wallElements; }

protected:
    void OnViewReady() override;
    void OnViewDestroyed() override;

private:
    // One tab's table, saved records and handlers.
    struct TabKind {
        TabType type;
        // A bare pointer that owns nothing: the text must outlive the TabKind, as a string literal
        // does.
        const char* placement;
        std::int32_t analyticsType;
    };

    void CheckItemUnlock(const UnlockDecorSignal& signal);
    void OnNotEnoughMoney();
    void UpdateCoin(const OnLocalDataChangeSignal& signal);
    void SetUpButtonTab();
    void OnOpenScreen();
    engine::Task<void> SetUpShop();
    // The builders of the three tabs, each over its own table, list and handler.
    engine::Task<void> SetUpDoor(ShopTab tab, unsigned opening) { return SetUpTab(std::move(tab), opening); }
    engine::Task<void> SetUpDecor(ShopTab tab, unsigned opening) { return SetUpTab(std::move(tab), opening); }
    engine::Task<void> SetUpWall(ShopTab tab, unsigned opening) { return SetUpTab(std::move(tab), opening); }
    // All three builders above end here and pass on nothing but their arguments, so tab.tabType
    // alone tells the tabs apart: SetUpDoor given a Wall tab would do the same as SetUpWall. Both
    // arguments are values, so they stay valid while the task is suspended.
    engine::Task<void> SetUpTab(ShopTab tab, unsigned opening);
    void TrySelectDoor(std::int32_t id);
    void TrySelectWall(std::int32_t id);
    void Highlight(Cells& cells, std::int32_t id);
    // The tab travels with the id because rows and saved records are looked up by both: id 3 under
    // Door and id 3 under Wall are separate lookups.
    void BuyDoorOrWall(std::int32_t id, TabType tab);
    bool TakeCoins(float price);
    void OnRewardUnlockDoorOrWall(std::int32_t id, TabType tab);
    void OnRewardUnlockDecor(std::int32_t id);
    void PlayUnlockSound();
    void SendPurchase(std::int32_t id, float price, std::int32_t type);
    void HideTutorialHandDuringTutorial();
    void Close();
    Cells& ElementsOf(TabType tab);
    // A reference cannot express "not found", so pass an id that belongs to the given tab's table.
    // SavedOf returns a pointer instead, which can be empty.
    const DecorRecord& RowOf(TabType tab, std::int32_t id) const;
    std::shared_ptr<DecorData> SavedOf(TabType tab, std::int32_t id);

    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<DecorBlueprint> decorBlueprint_;
    std::shared_ptr<DoorBlueprint> doorBlueprint_;
    std::shared_ptr<WallBlueprint> wallBlueprint_;
    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<framework::IDependencyContainer> container_;
    std::shared_ptr<IAdServices> adServices_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<QuestService> questService_;

    // A copy of the tab, so it does not dangle when the view's shopTabs vector changes.
    ShopTab currentTab;
    Cells decorElements;
    Cells doorElements;
    Cells wallElements;
    std::vector<engine::Connection> clicks_;
    // Tabs have a list of tweens, while the panel and the notice have one handle each, so one
    // group can be stopped without touching the others.
    std::vector<engine::Tween> tabTweens_;
    engine::Tween panelTween_;
    engine::Tween noticeTween_;
    engine::TypedAssetHandle<engine::ObjectTemplate> cellTemplate_;
    // The tab builders receive such a number by value, so a resumed builder still holds the one it
    // started with even if this field has moved on.
    unsigned opening_ = 0;
    bool unlockSubscribed_ = false;
    bool coinSubscribed_ = false;
};

} // namespace game
