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
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/quest_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/tables/weapon_blueprint.h"
#include "game/ui/widgets/ui_popup_base_view.h"

#include <memory>
#include <vector>

namespace game {

struct WeaponItemModel {
    ::game::WeaponRecord WeaponRecord;
};

// One weapon of the shop: its name and icon, and the one button its state allows (buy with coins, unlock by an
// advertisement, use, or the download button of a weapon not available).
class WeaponItemView : public engine::CloneableComponent<WeaponItemView, framework::TViewMono> {
public:
    // A pooled copy takes its parts from its own children.
    void BindParts();

    std::int32_t Index = 0;
    ::game::WeaponName WeaponName = ::game::WeaponName::None;
    engine::Weak<engine::Text> TxtItemName;
    engine::Weak<engine::Image> ImgItemIcon;
    engine::Weak<engine::Image> ImgAds;
    engine::Weak<engine::Button> BtnBuyCoin;
    engine::Weak<engine::Text> TxtPrice;
    engine::Weak<engine::Button> BtnBuyAds;
    engine::Weak<engine::Button> BtnPremium;
    engine::Weak<engine::Button> BtnSpinToWin;
    engine::Weak<engine::Button> BtnDownload;
    engine::Weak<engine::Button> BtnDaily;
    engine::Weak<engine::Button> BtnUse;
    // Raised when the coins do not cover the price. A pooled copy starts with no listeners.
    struct CellEvent : engine::Event<> {
        CellEvent() = default;
        CellEvent(const CellEvent&) : engine::Event<>() {}
        CellEvent& operator=(const CellEvent&) { return *this; }
    };
    CellEvent NoticeMoney;
};

class WeaponItemPresenter : public framework::BaseUIItemPresenter<WeaponItemView, WeaponItemModel> {
public:
    using Dependencies = framework::di::Deps<framework::IViewTemplates, framework::LoadImageHelper,
                                             framework::LocalizationService, framework::ILogService, WeaponBlueprint,
                                             LocalDataHandleService, framework::SignalBus, IAdServices, QuestService>;

    WeaponItemPresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                        std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                        std::shared_ptr<framework::LocalizationService> localization,
                        std::shared_ptr<framework::ILogService> logService,
                        std::shared_ptr<WeaponBlueprint> weaponBlueprint,
                        std::shared_ptr<LocalDataHandleService> localData,
                        std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<IAdServices> adServices,
                        std::shared_ptr<QuestService> questService);

    std::int32_t Index() const { return View() ? View()->Index : 0; }
    ::game::WeaponName Weapon() const { return weapon; }
    // Throws the enumeration's parse error for a row whose weapon name is not a WeaponName.
    void BindData(const WeaponItemModel& model) override;
    void OnBuyCoin();
    void OnBuyAds();
    void OnUse();

private:
    engine::Task<void> Fill(WeaponRecord row);
    void ShowOnlyUse();

    std::shared_ptr<framework::LoadImageHelper> loadImageHelper_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<IAdServices> adServices_;
    std::shared_ptr<QuestService> questService_;
    WeaponRecord row_;
    ::game::WeaponName weapon = ::game::WeaponName::None;
    std::vector<engine::Connection> clicks_;
};

class UIPopupWeapon : public UIPopupBaseView {
public:
    engine::Weak<engine::Button> BtnClose;
    engine::Weak<engine::ScrollRect> ScrollRect;
    engine::Weak<engine::Button> BtnUseWeaponTut;
    engine::Weak<engine::Image> TutorialShop;
    engine::Weak<engine::Transform> TutorialPopup;
    std::vector<engine::Weak<WeaponItemView>> ListWeaponItems;
    engine::Weak<engine::RectTransform> WeaponContainer;
    engine::Weak<engine::CanvasGroup> NoticeMoney;

protected:
    void CreatedHook() override;
};

// The weapon shop of the game: every shown weapon of the table, bought with coins or unlocked by a rewarded ad;
// using an unlocked one puts a fresh weapon of its kind in the rat's paw and closes the shop. Game time keeps
// running while it is open.
class PopupWeaponPresenter : public framework::BasePopupPresenter<UIPopupWeapon> {
public:
    POPUP_INFO("UIPopupWeapon", true, true, false)
    using Dependencies =
        framework::di::Deps<framework::SignalBus, framework::ILogService, WeaponBlueprint, framework::IGameAssets,
                            framework::IDependencyContainer, LocalDataHandleService>;

    static constexpr const char* CellTemplate = "WeaponItemView";
    static constexpr std::int32_t TutorialWeaponRow = 2;

    PopupWeaponPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                         std::shared_ptr<framework::ILogService> logService,
                         std::shared_ptr<WeaponBlueprint> weaponBlueprint,
                         std::shared_ptr<framework::IGameAssets> gameAssets,
                         std::shared_ptr<framework::IDependencyContainer> container,
                         std::shared_ptr<LocalDataHandleService> localData);

    engine::Task<void> OpenViewAsync() override;
    engine::Task<void> BindData() override;
    const std::vector<std::shared_ptr<WeaponItemPresenter>>& Cells() const { return listWeaponItems; }
    void OnClose();
    void OnUseTutorialWeapon();

protected:
    void OnViewReady() override;

private:
    engine::Task<void> BuildList();
    engine::Task<void> Close();
    void SetUpTutorial();
    void OnNotEnoughMoney();

    std::shared_ptr<WeaponBlueprint> weaponBlueprint_;
    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<framework::IDependencyContainer> container_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::vector<std::shared_ptr<WeaponItemPresenter>> listWeaponItems;
    std::vector<engine::Connection> clicks_;
    std::vector<engine::Connection> cellClicks_;
    engine::TypedAssetHandle<engine::ObjectTemplate> cellTemplate_;
    engine::Tween scrollTween_;
    engine::Tween tutorialTween_;
    engine::Tween noticeTween_;
    unsigned opening_ = 0;
    bool closing_ = false;
};

} // namespace game
