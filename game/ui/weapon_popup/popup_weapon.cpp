/*
 * Runs the weapon shop popup and its cells. PopupWeaponPresenter loads the cell template, spawns a
 * pooled cell for each shown table row and gives it a WeaponItemPresenter, which picks the buttons
 * and handles buying and using. A cell reports missing coins through its NoticeMoney event, and
 * its use button also closes the popup. Loading and closing both wait, so the popup can be closed
 * or reopened in between: opening_, closing_ and the screen status tell a resumed coroutine
 * whether its work still counts. Cells go back to the pool after the closing animation.
 */
#include "game/ui/weapon_popup/popup_weapon.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/player/player_signals.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/services/enum_helper.h"
#include "game/shell/signals/ad_signals.h"
#include "game/ui/ui_find.h"
#include "game/ui/widgets/ui_popup_animation.h"
#include "game/world/world_signals.h"

#include <string>

namespace game {

// Assigns each handle outright, where UIFind::Fill would keep one already set. A name with no
// match leaves its handle empty, which the code using these parts checks for. It has to run before
// BindData, which wires and shows the buttons through these handles.
void WeaponItemView::BindParts() {
    engine::GameObject& root = gameObject();
    TxtItemName = UIFind::Component<engine::Text>(root, "TxtItemName");
    ImgItemIcon = UIFind::Component<engine::Image>(root, "ImgItemIcon");
    ImgAds = UIFind::Component<engine::Image>(root, "ImgAds");
    BtnBuyCoin = UIFind::Component<engine::Button>(root, "BtnBuyCoin");
    TxtPrice = UIFind::Component<engine::Text>(root, "TxtPrice");
    BtnBuyAds = UIFind::Component<engine::Button>(root, "BtnBuyAds");
    BtnPremium = UIFind::Component<engine::Button>(root, "BtnPremium");
    BtnSpinToWin = UIFind::Component<engine::Button>(root, "BtnSpinToWin");
    BtnDownload = UIFind::Component<engine::Button>(root, "BtnDownload");
    BtnDaily = UIFind::Component<engine::Button>(root, "BtnDaily");
    BtnUse = UIFind::Component<engine::Button>(root, "BtnUse");
}

namespace {

// A cell without this button is passed over, so a layout may leave one out.
void ShowButton(engine::Weak<engine::Button>& button, bool shown) {
    if (auto* b = button.get()) {
        b->gameObject().setActive(shown);
    }
}

void HideAllWeaponButtons(WeaponItemView& view) {
    for (auto* button : {&view.BtnBuyCoin, &view.BtnBuyAds, &view.BtnPremium, &view.BtnSpinToWin, &view.BtnDownload,
                         &view.BtnDaily, &view.BtnUse}) {
        ShowButton(*button, false);
    }
}

} // namespace

WeaponItemPresenter::WeaponItemPresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                                         std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                                         std::shared_ptr<framework::LocalizationService>,
                                         std::shared_ptr<framework::ILogService>, std::shared_ptr<WeaponBlueprint>,
                                         std::shared_ptr<LocalDataHandleService> localData,
                                         std::shared_ptr<framework::SignalBus> signalBus,
                                         std::shared_ptr<IAdServices> adServices,
                                         std::shared_ptr<QuestService> questService)
    : BaseUIItemPresenter(std::move(gameAssets)), loadImageHelper_(std::move(loadImageHelper)),
      localData_(std::move(localData)), signalBus_(std::move(signalBus)), adServices_(std::move(adServices)),
      questService_(std::move(questService)) {}

// Needs the view set and its Index filled in beforehand: without a view it returns at once, and
// Fill looks up the unlock state by Index.
void WeaponItemPresenter::BindData(const WeaponItemModel& model) {
    WeaponItemView* view = View();
    if (!view) {
        return;
    }
    row_ = model.WeaponRecord;
    // Not awaited, so the buttons are wired without waiting for the icon to load.
    Fill(row_).forget();
    clicks_.clear();
    auto wire = [this](engine::Weak<engine::Button>& button, std::function<void()> action) {
        if (auto* b = button.get()) {
            // A pooled cell may still carry listeners from an earlier use; without the clear, one
            // tap could buy or spawn twice.
            b->onClick.clear();
            clicks_.push_back(b->onClick.subscribe(std::move(action)));
        }
    };
    wire(view->BtnBuyCoin, [this] { OnBuyCoin(); });
    wire(view->BtnBuyAds, [this] { OnBuyAds(); });
    wire(view->BtnUse, [this] { OnUse(); });
    // The empty action still goes through wire, so old listeners are dropped and a tap on these
    // buttons runs no shop action.
    for (auto* idle : {&view->BtnPremium, &view->BtnSpinToWin, &view->BtnDownload, &view->BtnDaily}) {
        wire(*idle, [] {});
    }
    if (view->BtnUse) {
        // Close turns this off on cells that then return to the pool, so a reused cell needs it
        // turned on again.
        view->BtnUse->interactable = true;
    }
    weapon = EnumHelper::StringToEnum<::game::WeaponName>(row_.WeaponName);
    view->WeaponName = weapon;
}

// Takes the row by value, so the coroutine has its own copy while the sprite loads. Hides every
// button first, then shows what the state allows. For example, a locked, available row priced in
// coins gets BtnBuyCoin, the same row with PriceType::Reward gets BtnBuyAds, and once unlocked it
// gets BtnUse whatever its price type.
engine::Task<void> WeaponItemPresenter::Fill(WeaponRecord row) {
    engine::Weak<WeaponItemView> view = View();
    HideAllWeaponButtons(*view);
    if (localData_->GetWeaponDataById(view->Index)->Unlocked) {
        ShowButton(view->BtnUse, true);
    } else if (row.IsAvailable) {
        ShowButton(view->BtnBuyCoin, row.PriceType == PriceType::Coins);
        ShowButton(view->BtnBuyAds, row.PriceType == PriceType::Reward);
    }
    // An unavailable weapon gets a placeholder name, and ImgAds takes the place of its icon. It
    // returns before the sprite load, so the row's own image and price are not used.
    if (!row.IsAvailable) {
        if (view->ImgItemIcon) {
            view->ImgItemIcon->gameObject().setActive(false);
        }
        if (view->TxtItemName) {
            view->TxtItemName->text = "Game Name";
        }
        ShowButton(view->BtnDownload, true);
        if (view->ImgAds) {
            view->ImgAds->gameObject().setActive(true);
        }
        co_return;
    }
    // Awaited in a statement of its own: g++ 12 frees a temporary twice around a co_await inside a ?: expression.
    std::string sprite = row.ImgView;
    // Without a helper, the row's ImgView text serves as the sprite key itself.
    if (loadImageHelper_) {
        sprite = co_await loadImageHelper_->LoadLocalSprite(row.ImgView);
    }
    // The cell may have been destroyed while the sprite loaded, so the weak handle is tested again
    // before use.
    if (!view) {
        co_return;
    }
    if (view->ImgItemIcon) {
        view->ImgItemIcon->spriteKey = sprite;
        view->ImgItemIcon->gameObject().setActive(true);
    }
    if (view->TxtItemName) {
        view->TxtItemName->text = row.WeaponName;
    }
    if (view->TxtPrice) {
        view->TxtPrice->text = std::to_string(row.PriceValue);
    }
    if (view->ImgAds) {
        view->ImgAds->gameObject().setActive(false);
    }
}

void WeaponItemPresenter::ShowOnlyUse() {
    if (WeaponItemView* view = View()) {
        HideAllWeaponButtons(*view);
        ShowButton(view->BtnUse, true);
    }
}

// Passes the price and two outcomes to the save data. The first callback swaps the cell to its use
// button and logs the purchase; the second raises NoticeMoney, which the popup answers with its
// fading notice.
void WeaponItemPresenter::OnBuyCoin() {
    const std::int32_t id = Index();
    localData_->UnlockWeaponByCoin(
        id, row_.PriceValue,
        [this] {
            ShowOnlyUse();
            GameAnalytics::LogEventWithParameterAsync("rat_buy_reward_weapon",
                                                      {{"buy_weapon_id", static_cast<std::int64_t>(weapon)}});
        },
        [this] {
            if (WeaponItemView* view = View()) {
                view->NoticeMoney.raise();
            }
        });
}

// Logs the event before asking for the ad, so it counts taps and not unlocks. The id is read now
// because Index() gives 0 once the view is gone.
void WeaponItemPresenter::OnBuyAds() {
    GameAnalytics::LogEventWithParameterAsync("rat_view_reward_weapon",
                                              {{"weapon_id", static_cast<std::int64_t>(weapon)}});
    const std::int32_t id = Index();
    engine::Weak<WeaponItemView> view = View();
    // The placement name ends in the weapon id, so id 7 gives "reward_unlock_weapon_7". The unlock
    // is recorded even if the cell has gone; only the button change needs the view.
    adServices_->ShowRewardedAd("reward_unlock_weapon_" + std::to_string(id), [this, view, id] {
        localData_->UnlockWeaponByAds(id);
        if (view) {
            ShowOnlyUse();
        }
    });
}

// Asks for the weapon by signal, then reports its use to the quests. Closing the shop is not done
// here: BuildList adds a second listener to the same button for that.
void WeaponItemPresenter::OnUse() {
    signalBus_->Fire(
        SpawnItemElementSignal{row_.TemplateKey, EnumHelper::StringToEnum<::game::WeaponName>(row_.WeaponName)});
    questService_->UseWeapon(weapon);
}

// The names must match the objects built by UIPopupWeaponTemplate; a mismatch leaves the field
// empty, and the feature behind it is skipped.
void UIPopupWeapon::CreatedHook() {
    UIPopupBaseView::CreatedHook();
    engine::GameObject& root = gameObject();
    UIFind::Fill(BtnClose, root, "BtnClose");
    UIFind::Fill(ScrollRect, root, "ScrollRect");
    UIFind::Fill(BtnUseWeaponTut, root, "BtnUseWeaponTut");
    UIFind::Fill(TutorialShop, root, "TutorialShop");
    UIFind::Fill(TutorialPopup, root, "TutorialPopup");
    UIFind::Fill(WeaponContainer, root, "WeaponContainer");
    UIFind::Fill(NoticeMoney, root, "NoticeMoney");
}

PopupWeaponPresenter::PopupWeaponPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                           std::shared_ptr<framework::ILogService> logService,
                                           std::shared_ptr<WeaponBlueprint> weaponBlueprint,
                                           std::shared_ptr<framework::IGameAssets> gameAssets,
                                           std::shared_ptr<framework::IDependencyContainer> container,
                                           std::shared_ptr<LocalDataHandleService> localData)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), weaponBlueprint_(std::move(weaponBlueprint)),
      gameAssets_(std::move(gameAssets)), container_(std::move(container)), localData_(std::move(localData)) {}

void PopupWeaponPresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    UIPopupWeapon* view = View();
    if (auto* tut = view->BtnUseWeaponTut.get()) {
        // Kept in clicks_ and not in cellClicks_, because BuildList and Close empty the latter
        // while these two buttons belong to the popup itself.
        clicks_.push_back(tut->onClick.subscribe([this] { OnUseTutorialWeapon(); }));
    }
    if (auto* close = view->BtnClose.get()) {
        clicks_.push_back(close->onClick.subscribe([this] { OnClose(); }));
    }
    if (view->NoticeMoney) {
        view->NoticeMoney->alpha = 0.0f;
    }
}

engine::Task<void> PopupWeaponPresenter::OpenViewAsync() {
    // Holds the presenter alive until the coroutine ends, even if its other owners let go during
    // the wait.
    auto self = shared_from_this();
    // Reset before the base class opens the view, because BuildList adds no cells while this is
    // true.
    closing_ = false;
    scrollTween_.kill();
    if (UIPopupWeapon* view = View(); view && view->WeaponContainer) {
        view->WeaponContainer->transform().setLocalScale(engine::Vector3(1.0f));
        engine::Weak<engine::ScrollRect> scroll = view->ScrollRect;
        // The scale runs from 1 to 1, so nothing visibly changes. The tween serves as a timer
        // whose updates hold the scroll position at 1.0 while cells may still be arriving.
        scrollTween_ = engine::tweenLocalScale(view->WeaponContainer->transform(), 1.0f, 0.5).onUpdate([scroll] {
            if (scroll) {
                scroll->setVerticalNormalizedPosition(1.0f);
            }
        });
    }
    co_await BasePopupPresenter::OpenViewAsync();
}

// Starts the list without awaiting it, so a slow template load does not hold up the opening or the
// tutorial.
engine::Task<void> PopupWeaponPresenter::BindData() {
    BuildList().forget();
    SetUpTutorial();
    co_return;
}

// Shows the free weapon offer until TutorialThrowAtChef is set in the save data. It runs on each
// binding, so it stops the previous bounce and starts again from scale 0.
void PopupWeaponPresenter::SetUpTutorial() {
    UIPopupWeapon* view = View();
    tutorialTween_.kill();
    if (!view->TutorialShop) {
        return;
    }
    if (localData_->tutorialData->TutorialThrowAtChef) {
        view->TutorialShop->gameObject().setActive(false);
        return;
    }
    view->TutorialShop->gameObject().setActive(true);
    if (!view->TutorialPopup) {
        return;
    }
    // The overlay's image takes taps only once its bubble has bounced in.
    view->TutorialShop->setEnabled(false);
    view->TutorialPopup->setLocalScale(engine::Vector3(0.0f));
    engine::Weak<engine::Image> shop = view->TutorialShop;
    tutorialTween_ =
        engine::tweenLocalScale(*view->TutorialPopup, 1.0f, 0.5).setEase(engine::Ease::OutBounce).onComplete([shop] {
            if (shop) {
                shop->setEnabled(true);
            }
        });
}

engine::Task<void> PopupWeaponPresenter::BuildList() {
    auto self = shared_from_this();
    // Marks this run. If the popup is bound again during the load, the first run holds 1 while
    // opening_ is 2, so it stops after the wait and only the second run adds cells.
    const unsigned opening = ++opening_;
    engine::Weak<UIPopupWeapon> view = View();
    view->ListWeaponItems.clear();
    listWeaponItems.clear();
    cellClicks_.clear();
    // The handle is a member, so it outlasts this coroutine.
    cellTemplate_ = gameAssets_->LoadAssetAsync<engine::ObjectTemplate>(CellTemplate, true, "");
    co_await cellTemplate_;
    auto loaded = cellTemplate_.result();
    engine::GameObject* templateRoot = loaded ? loaded->root() : nullptr;
    // Closed, or opened again, while the template loaded: no cells after a close.
    if (!view || !templateRoot || opening != opening_ || closing_ || !view->WeaponContainer) {
        co_return;
    }
    engine::GameObject* parent = &view->WeaponContainer->gameObject();
    for (const auto& [id, row] : *weaponBlueprint_) {
        // Only IsShow hides a row. One that is shown but not available still gets a cell, with the
        // download button.
        if (!row.IsShow) {
            continue;
        }
        engine::GameObject* spawned = framework::ObjectPoolExtensions::Spawn(templateRoot, parent);
        auto* cell = spawned ? spawned->getComponent<WeaponItemView>() : nullptr;
        if (!cell) {
            continue;
        }
        cell->BindParts();
        auto presenter = container_->Instantiate<WeaponItemPresenter>();
        // A pooled cell can come back with the scale and position of its last use.
        spawned->transform().setLocalScale(engine::Vector3(1.0f));
        spawned->transform().setLocalPosition(engine::Vector3(0.0f));
        // Set before BindData, which reads the unlock state by this id. It is the table's
        // WeaponID, not the cell's place in the list.
        cell->Index = row.WeaponID;
        presenter->SetView(cell);
        try {
            presenter->BindData(WeaponItemModel{row});
        } catch (const std::exception& e) {
            // One bad row costs its own cell, not the rest of the list.
            engine::log::error("Weapon " + std::to_string(row.WeaponID) + ": " + e.what());
            framework::ObjectPoolExtensions::Recycle(*cell);
            continue;
        }
        // Drops a listener left from an earlier list, so one failed purchase raises one notice.
        cell->NoticeMoney.clear();
        cellClicks_.push_back(cell->NoticeMoney.subscribe([this] { OnNotEnoughMoney(); }));
        if (auto* use = cell->BtnUse.get()) {
            // Subscribed after BindData, which clears onClick and would wipe this listener out.
            cellClicks_.push_back(use->onClick.subscribe([this] { OnClose(); }));
        }
        // Reached only by cells that bound without an error. Close recycles from this list, which
        // is why a failed cell is recycled on the spot above.
        listWeaponItems.push_back(presenter);
        view->ListWeaponItems.emplace_back(cell);
    }
}

// Fades the notice in over 0.5 and out over 0.5. Another failed purchase midway restarts it from
// transparent.
void PopupWeaponPresenter::OnNotEnoughMoney() {
    UIPopupWeapon* view = View();
    if (!view || !view->NoticeMoney) {
        return;
    }
    noticeTween_.kill();
    view->NoticeMoney->alpha = 0.0f;
    engine::Weak<engine::CanvasGroup> notice = view->NoticeMoney;
    noticeTween_ = engine::tweenAlpha(*notice, 1.0f, 0.5).onComplete([this, notice] {
        if (notice) {
            // Stored in the same member, so the kill above stops whichever half is running.
            noticeTween_ = engine::tweenAlpha(*notice, 0.0f, 0.5);
        }
    });
}

// Hands out the weapon of row TutorialWeaponRow straight from the table, so it needs neither a
// loaded cell nor an unlock.
void PopupWeaponPresenter::OnUseTutorialWeapon() {
    // The button can still be tapped while the popup animates out; without this a second tap would
    // spawn another weapon and advance the tutorial again.
    if (closing_) {
        return;
    }
    const WeaponRecord& row = weaponBlueprint_->GetDataById(TutorialWeaponRow);
    GetSignalBus().Fire(SpawnItemElementSignal{row.TemplateKey, EnumHelper::StringToEnum<WeaponName>(row.WeaponName)});
    GetSignalBus().Fire(NextStepTutorial{0.0f});
    if (UIPopupWeapon* view = View(); view && view->TutorialShop) {
        view->TutorialShop->gameObject().setActive(false);
    }
    OnClose();
}

void PopupWeaponPresenter::OnClose() {
    Close().forget();
}

// Closes in two stages: first it blocks further use and starts the closing, then, after the
// animation's time, it returns the cells to the pool. Recycling them at once would empty the list
// while the panel is still visible.
engine::Task<void> PopupWeaponPresenter::Close() {
    auto self = shared_from_this();
    // Also tells a BuildList still waiting for its template to add no cells.
    closing_ = true;
    GetSignalBus().Fire<TriggerInter>();
    for (const auto& cell : listWeaponItems) {
        if (WeaponItemView* view = cell->View(); view && view->BtnUse) {
            view->BtnUse->interactable = false;
        }
    }
    UIPopupWeapon* view = View();
    float closing = 0.0f;
    if (view) {
        view->gameObject().engine().setTimeScale(1.0f);
        if (auto* animation = view->uiAnimationBase.get()) {
            // Read before CloseView, while the view is known to be there. With no animation the
            // delay is 0.
            closing = animation->DurationOut;
        }
    }
    CloseView();
    co_await engine::delay(closing);
    // Opened again during the wait: that opening owns the new cells.
    if (GetScreenStatus() == framework::ScreenStatus::Opened) {
        co_return;
    }
    cellClicks_.clear();
    for (const auto& cell : listWeaponItems) {
        if (WeaponItemView* cellView = cell->View()) {
            framework::ObjectPoolExtensions::Recycle(*cellView);
        }
    }
    listWeaponItems.clear();
    // Fetched again, because the pointer taken before the wait may no longer be valid.
    if (UIPopupWeapon* current = View()) {
        current->ListWeaponItems.clear();
    }
}

} // namespace game
