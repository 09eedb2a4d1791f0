/*
 * Runs the rat-house shop: fills its tabs with pooled item cells and turns a tap into a selection,
 * a coin purchase or a rewarded ad. BindData starts building the tabs one after another, and the
 * counter opening_ stops a build that has outlived its opening. A tap goes from the cell's
 * presenter through its handler to the buy method of its tab, which updates the saved data. Unlock
 * signals lead to CheckItemUnlock, which repaints the cells from that data. Closing shrinks the
 * panel first, then recycles the cells and moves on to gameplay or the next tutorial step.
 */
#include "game/ui/decor_shop/ui_popup_decor.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/context_signals.h"
#include "game/ui/gameplay/gameplay_screen_presenter.h"
#include "game/ui/ui_find.h"
#include "game/world/world_signals.h"

#include <fmt/format.h>

namespace game {

// Must run on a spawned cell before its presenter binds a model, since Bind reaches the parts
// through these references. A cell whose parts were not found simply stays bare there.
void DecorElement::BindParts() {
    engine::GameObject& root = gameObject();
    btn = UIFind::Component<engine::Button>(root, "btn");
    selected = UIFind::Named(root, "selected");
    selectedBorder = UIFind::Named(root, "selectedBorder");
    itemIcon = UIFind::Component<engine::Image>(root, "itemIcon");
    txtPrice = UIFind::Component<engine::Text>(root, "txtPrice");
    ads = UIFind::Named(root, "ads");
    priceContainer = UIFind::Named(root, "priceContainer");
    txtID = UIFind::Component<engine::Text>(root, "txtID");
}

namespace {

// Passes over a part that is missing or already destroyed, which spares the callers a test for
// each one.
void SetShown(engine::Weak<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) {
        o->setActive(shown);
    }
}

} // namespace

DecorElement::DecorElementPresenter::DecorElementPresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                                                           std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                                                           std::shared_ptr<framework::LocalizationService>,
                                                           std::shared_ptr<framework::ILogService>)
    : BaseUIItemPresenter(std::move(gameAssets)), loadImageHelper_(std::move(loadImageHelper)) {}

void DecorElement::DecorElementPresenter::BindData(const DecorElementModel& model) {
    // Not awaited: the caller goes on to its next cell while this one's icon is still loading.
    Bind(model).forget();
}

// The model is taken by value, so the coroutine owns it and the row reference below stays valid
// across the wait for the icon.
engine::Task<void> DecorElement::DecorElementPresenter::Bind(DecorElementModel model) {
    engine::Weak<DecorElement> view = View();
    if (!view) {
        co_return;
    }
    // A pooled cell may still carry the handler of an earlier presenter. Dropping just the own
    // connection would leave that one in place, and a tap would reach the old item as well.
    click_.disconnect();
    if (view->btn) {
        view->btn->onClick.clear();
    }
    const DecorRecord& row = model.DecorRecord;
    // Set before the icon is awaited, because SetUpTab calls CheckItemUnlock without waiting for
    // icons, and that method looks up the saved item by this id.
    view->id = row.Id;
    // An item is sold either for coins or for an ad, so exactly one of the two badges is switched
    // on.
    SetShown(view->priceContainer, !row.UseReward);
    SetShown(view->ads, row.UseReward);
    SetShown(view->selected, false);
    // A pooled cell comes back with the highlight of its last item; the refresh and the highlight set it anew.
    SetShown(view->selectedBorder, false);
    if (view->txtPrice) {
        view->txtPrice->text = fmt::format("{}", row.Price);
    }
    const std::string key = row.LocalizeIconKey + "_icon";
    // Awaited in a statement of its own: g++ 12 frees a temporary twice around a co_await inside a ?: expression.
    std::string sprite = key;
    if (loadImageHelper_) {
        sprite = co_await loadImageHelper_->LoadLocalSprite(key);
    }
    // The cell may have been destroyed while the icon was loading.
    if (!view) {
        co_return;
    }
    if (view->itemIcon) {
        view->itemIcon->spriteKey = sprite;
    }
    // Taps count only from here, once the icon is on.
    OnSelectDecor = model.Action;
    if (view->btn) {
        // Copied out of the row, which lives in this coroutine's frame and is gone by the time of
        // a tap.
        const std::int32_t id = row.Id;
        click_ = view->btn->onClick.subscribe([this, id] {
            if (OnSelectDecor) {
                OnSelectDecor(id);
            }
        });
    }
}

void UIPopupDecor::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(closeButton, root, "closeButton");
    UIFind::Fill(scrollRect, root, "scrollRect");
    UIFind::Fill(content, root, "content");
    UIFind::Fill(NoticeNotEnoughMoney, root, "NoticeNotEnoughMoney");
    UIFind::Fill(txtCoin, root, "txtCoin");
    UIFind::Fill(tutorialHand, root, "tutorialHand");
    // Tabs that are already set up are kept; the list is built by name just for a view that comes
    // without it.
    if (shopTabs.empty()) {
        // The template's tabs in display order: decorations first, where the decor lesson points.
        for (auto [name, type] :
             {std::pair{"Decor", TabType::Decor}, std::pair{"Door", TabType::Door}, std::pair{"Wall", TabType::Wall}}) {
            ShopTab tab;
            tab.tabButton = UIFind::Component<engine::Button>(root, std::string("tab") + name);
            tab.tabContent = UIFind::Component<engine::RectTransform>(root, std::string("content") + name);
            tab.tabType = type;
            // A tab lacking its button or its list is left out, so a listed tab has had both at
            // this point.
            if (tab.tabButton && tab.tabContent) {
                shopTabs.push_back(tab);
            }
        }
    }
}

UIPopupDecorPresenter::UIPopupDecorPresenter(
    std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::LoadImageHelper>,
    std::shared_ptr<framework::LocalizationService>, std::shared_ptr<LocalDataHandleService> localData,
    std::shared_ptr<framework::ILogService> logService, std::shared_ptr<DecorBlueprint> decorBlueprint,
    std::shared_ptr<DoorBlueprint> doorBlueprint, std::shared_ptr<WallBlueprint> wallBlueprint,
    std::shared_ptr<framework::IGameAssets> gameAssets, std::shared_ptr<framework::IDependencyContainer> container,
    std::shared_ptr<IAdServices> adServices, std::shared_ptr<framework::IScreenManager> screenManager,
    std::shared_ptr<QuestService> questService)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), localData_(std::move(localData)),
      decorBlueprint_(std::move(decorBlueprint)), doorBlueprint_(std::move(doorBlueprint)),
      wallBlueprint_(std::move(wallBlueprint)), gameAssets_(std::move(gameAssets)), container_(std::move(container)),
      adServices_(std::move(adServices)), screenManager_(std::move(screenManager)),
      questService_(std::move(questService)) {}

UIPopupDecorPresenter::~UIPopupDecorPresenter() {
    auto& bus = GetSignalBus();
    // Unsubscribes with the Try form, as OnViewDestroyed may have removed the first of these
    // handlers already.
    if (unlockSubscribed_) {
        bus.TryUnsubscribe<&UIPopupDecorPresenter::CheckItemUnlock>(this);
        bus.TryUnsubscribe<OnNotEnoughMoneyDecorSignal, &UIPopupDecorPresenter::OnNotEnoughMoney>(this);
    }
    if (coinSubscribed_) {
        bus.TryUnsubscribe<&UIPopupDecorPresenter::UpdateCoin>(this);
    }
}

void UIPopupDecorPresenter::UnlockDefaultItem() {
    auto unlock = [](const auto& table, auto get) {
        // Sets the flag where the table grants the item and never clears it, so running this for
        // each new view leaves purchased items alone.
        for (const auto& [id, row] : table) {
            if (row.Unlocked) {
                get(row.Id)->Unlocked = true;
            }
        }
    };
    unlock(*decorBlueprint_, [this](std::int32_t id) { return localData_->GetDecorDataById(id); });
    unlock(*wallBlueprint_, [this](std::int32_t id) { return localData_->GetWallDataById(id); });
    unlock(*doorBlueprint_, [this](std::int32_t id) { return localData_->GetDoorDataById(id); });
}

void UIPopupDecorPresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    // Comes before any cell is built, so the first repaint already finds the free items unlocked.
    UnlockDefaultItem();
    SetUpButtonTab();
    auto& bus = GetSignalBus();
    bus.TrySubscribe<&UIPopupDecorPresenter::CheckItemUnlock>(this);
    bus.TrySubscribe<OnNotEnoughMoneyDecorSignal, &UIPopupDecorPresenter::OnNotEnoughMoney>(this);
    unlockSubscribed_ = true;
    UIPopupDecor* view = View();
    if (auto* close = view->closeButton.get()) {
        clicks_.push_back(close->onClick.subscribe([this] { OnCloseScreen(); }));
    }
    // The first tab in display order is the one opened first; later openings return to the tab
    // last chosen.
    if (!view->shopTabs.empty()) {
        currentTab = view->shopTabs.front();
    }
    if (view->NoticeNotEnoughMoney) {
        view->NoticeNotEnoughMoney->alpha = 0.0f;
    }
    // The hand shows until TutorialDecor is set, which happens in Close.
    if (view->tutorialHand) {
        view->tutorialHand->setActive(!localData_->tutorialData->TutorialDecor);
    }
}

void UIPopupDecorPresenter::OnViewDestroyed() {
    BasePopupPresenter::OnViewDestroyed();
    if (unlockSubscribed_) {
        GetSignalBus().Unsubscribe<&UIPopupDecorPresenter::CheckItemUnlock>(this);
    }
    clicks_.clear();
}

void UIPopupDecorPresenter::SetUpButtonTab() {
    UIPopupDecor* view = View();
    for (const ShopTab& tab : view->shopTabs) {
        if (auto* button = tab.tabButton.get()) {
            // The tab is captured by value, so the handler does not depend on the view's list
            // after this loop.
            clicks_.push_back(button->onClick.subscribe([this, tab] { OnChangeTab(tab); }));
        }
    }
}

engine::Task<void> UIPopupDecorPresenter::OpenViewAsync() {
    // Holds the presenter alive across the wait at the end.
    auto self = shared_from_this();
    OnOpenScreen();
    // Fired here as well because OnChangeTab returns at once, without a signal, when the list
    // already shows this tab, as on a second opening of the same view.
    GetSignalBus().Fire(OnChangeDecorTabSignal{currentTab.tabType});
    OnChangeTab(currentTab);
    TrySelectDoor(localData_->CurrentDoor());
    TrySelectWall(localData_->CurrentWall());
    // The old flag comes second: the subscription is tried on each opening, and a failed try does
    // not erase the record of an earlier success, which the destructor needs.
    coinSubscribed_ = GetSignalBus().TrySubscribe<&UIPopupDecorPresenter::UpdateCoin>(this) || coinSubscribed_;
    GetSignalBus().Fire<HideControlUISignal>();
    co_await BasePopupPresenter::OpenViewAsync();
}

void UIPopupDecorPresenter::OnOpenScreen() {
    UIPopupDecor* view = View();
    panelTween_.kill();
    if (!view || !view->content) {
        return;
    }
    // Starts from nothing each time; a leftover shrink from a close was stopped above, so it
    // cannot pull against the growth.
    view->content->setLocalScale(engine::Vector3(0.0f));
    engine::Weak<engine::ScrollRect> scroll = view->scrollRect;
    // Holds the list at its top on every step of the tween, since 1 is the upper end of the
    // vertical position.
    panelTween_ = engine::tweenLocalScale(*view->content, 1.0f, PanelSeconds).onUpdate([scroll] {
        if (scroll) {
            scroll->setVerticalNormalizedPosition(1.0f);
        }
    });
}

engine::Task<void> UIPopupDecorPresenter::BindData() {
    if (UIPopupDecor* view = View(); view && view->txtCoin) {
        view->txtCoin->text = std::to_string(localData_->CurrentCoin());
    }
    // The build runs on its own, so binding finishes without waiting for the cells.
    SetUpShop().forget();
    co_return;
}

engine::Task<void> UIPopupDecorPresenter::SetUpShop() {
    auto self = shared_from_this();
    // Takes a new number and thereby makes older builds stale: if opening 3 is still loading when
    // this one becomes 4, it finds 3 != 4 and stops.
    const unsigned opening = ++opening_;
    engine::Weak<UIPopupDecor> view = View();
    // A copy, because the view with its own list may be destroyed during one of the waits in the
    // loop.
    const std::vector<ShopTab> tabs = view->shopTabs;
    for (const ShopTab& tab : tabs) {
        // Tested again before each tab, as the wait for the previous one gives a close or a
        // reopening the chance to step in.
        if (!view || opening != opening_) {
            co_return;
        }
        // Door, decorations and walls one after the other, in the order of the tabs; another type is passed over.
        switch (tab.tabType) {
        case TabType::Door:
            co_await SetUpDoor(tab, opening);
            break;
        case TabType::Decor:
            co_await SetUpDecor(tab, opening);
            break;
        case TabType::Wall:
            co_await SetUpWall(tab, opening);
            break;
        default:
            break;
        }
    }
}

engine::Task<void> UIPopupDecorPresenter::SetUpTab(ShopTab tab, unsigned opening) {
    auto self = shared_from_this();
    cellTemplate_ = gameAssets_->LoadAssetAsync<engine::ObjectTemplate>(CellTemplate, true, "");
    co_await cellTemplate_;
    auto loaded = cellTemplate_.result();
    engine::GameObject* templateRoot = loaded ? loaded->root() : nullptr;
    // Closed or opened again while the template loaded: that opening (or none) builds the cells.
    if (!templateRoot || opening != opening_ || !tab.tabContent) {
        co_return;
    }
    // Nothing is awaited from here to the end, so the cells of one tab are added in one go and the
    // opening needs no second test.
    Cells& cells = ElementsOf(tab.tabType);
    std::function<void(std::int32_t)> handler;
    const framework::GenericBlueprintReaderByRow<DecorBlueprint, int, DecorRecord>* decor = decorBlueprint_.get();
    // The ids are collected first and the rows looked up again through RowOf, which lets one loop
    // below build cells from three different tables.
    std::vector<std::int32_t> ids;
    switch (tab.tabType) {
    case TabType::Door:
        handler = [this](std::int32_t id) { OnBuyDoor(id); };
        for (const auto& [id, row] : *doorBlueprint_) {
            ids.push_back(row.Id);
        }
        break;
    case TabType::Decor:
        handler = [this](std::int32_t id) { OnBuyDecor(id); };
        for (const auto& [id, row] : *decor) {
            ids.push_back(row.Id);
        }
        break;
    case TabType::Wall:
        handler = [this](std::int32_t id) { OnBuyWall(id); };
        for (const auto& [id, row] : *wallBlueprint_) {
            ids.push_back(row.Id);
        }
        break;
    default:
        co_return;
    }
    engine::GameObject* parent = &tab.tabContent->gameObject();
    for (std::int32_t id : ids) {
        engine::GameObject* spawned = framework::ObjectPoolExtensions::Spawn(templateRoot, parent);
        auto* cell = spawned ? spawned->getComponent<DecorElement>() : nullptr;
        // A template without the cell component yields no entry, and the remaining items are still
        // built.
        if (!cell) {
            continue;
        }
        cell->BindParts();
        const DecorRecord& row = RowOf(tab.tabType, id);
        auto presenter = container_->Instantiate<DecorElement::DecorElementPresenter>();
        // A cell from the pool can bring along the scale and position of its last use.
        spawned->transform().setLocalScale(engine::Vector3(1.0f));
        spawned->transform().setLocalPosition(engine::Vector3(0.0f));
        presenter->SetView(cell);
        presenter->BindData(DecorElement::DecorElementModel{row, handler});
        cells.push_back(presenter);
    }
    // Paints the finished tab from the saved data. The id of 0 has no effect, as CheckItemUnlock
    // reads just the tab from the signal.
    CheckItemUnlock(UnlockDecorSignal{0, tab.tabType});
}

// A type other than door or wall falls to the decorations, here and in the two lookups below;
// callers sort out unknown types beforehand.
UIPopupDecorPresenter::Cells& UIPopupDecorPresenter::ElementsOf(TabType tab) {
    switch (tab) {
    case TabType::Door:
        return doorElements;
    case TabType::Wall:
        return wallElements;
    default:
        return decorElements;
    }
}

const DecorRecord& UIPopupDecorPresenter::RowOf(TabType tab, std::int32_t id) const {
    switch (tab) {
    case TabType::Door:
        return doorBlueprint_->GetDataById(id);
    case TabType::Wall:
        return wallBlueprint_->GetDataById(id);
    default:
        return decorBlueprint_->GetDataById(id);
    }
}

std::shared_ptr<DecorData> UIPopupDecorPresenter::SavedOf(TabType tab, std::int32_t id) {
    switch (tab) {
    case TabType::Door:
        return localData_->GetDoorDataById(id);
    case TabType::Wall:
        return localData_->GetWallDataById(id);
    default:
        return localData_->GetDecorDataById(id);
    }
}

void UIPopupDecorPresenter::CheckItemUnlock(const UnlockDecorSignal& signal) {
    if (signal.TabType != TabType::Door && signal.TabType != TabType::Decor && signal.TabType != TabType::Wall) {
        return;
    }
    const TabType tab = signal.TabType;
    // Matters for doors and walls alone, where one item is in use at a time; the branch for
    // decorations does not read it.
    const std::int32_t current = tab == TabType::Door ? localData_->CurrentDoor() : localData_->CurrentWall();
    for (const auto& presenter : ElementsOf(tab)) {
        DecorElement* cell = presenter->View();
        if (!cell) {
            continue;
        }
        const bool unlocked = SavedOf(tab, cell->id)->Unlocked;
        // Decorations have no current item: each cell gets its light face, and the border marks
        // those that are unlocked.
        if (tab == TabType::Decor) {
            SetShown(cell->selected, true);
            if (unlocked) {
                SetShown(cell->selectedBorder, true);
            }
        } else {
            // Three looks are possible for doors and walls: neither mark on a locked item, the
            // light face on an owned one, and face plus border on the current one.
            SetShown(cell->selected, false);
            SetShown(cell->selectedBorder, false);
            if (cell->id == current) {
                SetShown(cell->selected, true);
                SetShown(cell->selectedBorder, true);
            }
            if (unlocked) {
                SetShown(cell->selected, true);
            }
        }
        // An owned item has nothing left to pay, so both badges go, whichever of them Bind had
        // shown.
        if (unlocked) {
            SetShown(cell->ads, false);
            SetShown(cell->priceContainer, false);
        }
    }
}

// Moves the border to one item by setting it on every cell, so the previous holder loses it in the
// same pass. An id that is not in the list clears them all.
void UIPopupDecorPresenter::Highlight(Cells& cells, std::int32_t id) {
    for (const auto& presenter : cells) {
        if (DecorElement* cell = presenter->View()) {
            SetShown(cell->selectedBorder, cell->id == id);
        }
    }
}

void UIPopupDecorPresenter::TrySelectDoor(std::int32_t id) {
    Highlight(doorElements, id);
}

void UIPopupDecorPresenter::TrySelectWall(std::int32_t id) {
    Highlight(wallElements, id);
}

void UIPopupDecorPresenter::OnChangeTab(const ShopTab& tab) {
    UIPopupDecor* view = View();
    if (!view || !view->scrollRect || !tab.tabContent) {
        return;
    }
    // The chosen tab was tapped again: returning here avoids a second signal and a restart of the
    // slides.
    if (view->scrollRect->content.get() == tab.tabContent.get()) {
        return;
    }
    currentTab = tab;
    GetSignalBus().Fire(OnChangeDecorTabSignal{tab.tabType});
    // Slides still running from the last change would otherwise fight the new ones over the same
    // buttons.
    for (auto& tween : tabTweens_) {
        tween.kill();
    }
    tabTweens_.clear();
    for (const ShopTab& other : view->shopTabs) {
        // One pass shows the chosen list and hides the rest, and likewise sends one button out and
        // the others back to 0, so no record of the previous tab is needed.
        const bool chosen = other.tabType == tab.tabType;
        if (other.tabContent) {
            other.tabContent->gameObject().setActive(chosen);
        }
        if (auto* button = other.tabButton.get()) {
            if (auto* rect = button->gameObject().getComponent<engine::RectTransform>()) {
                tabTweens_.push_back(
                    engine::tweenAnchoredPositionX(*rect, chosen ? ChosenTabX : 0.0f, PanelSeconds).setSnapping());
            }
        }
    }
    // The hand points at the decorations, so during the lesson it disappears once another tab is
    // opened.
    if (!localData_->tutorialData->TutorialDecor && tab.tabType != TabType::Decor && view->tutorialHand) {
        view->tutorialHand->setActive(false);
    }
    view->scrollRect->setContent(tab.tabContent.get());
}

void UIPopupDecorPresenter::OnBuyDoor(std::int32_t id) {
    BuyDoorOrWall(id, TabType::Door);
}

void UIPopupDecorPresenter::OnBuyWall(std::int32_t id) {
    BuyDoorOrWall(id, TabType::Wall);
}

bool UIPopupDecorPresenter::TakeCoins(float price) {
    const std::int32_t balance = localData_->CurrentCoin();
    // The full price must be covered although its fraction is not charged: 99.9 is refused at a
    // balance of 99. Written as a negated comparison, the test also refuses a price that is not a
    // number.
    if (!(price <= static_cast<float>(balance))) {
        return false;
    }
    // The price's fraction is dropped: 99.9 takes 99 of 100.
    localData_->SetCurrentCoin(static_cast<std::int64_t>(balance) - static_cast<std::int64_t>(price));
    return true;
}

void UIPopupDecorPresenter::BuyDoorOrWall(std::int32_t id, TabType tab) {
    const bool door = tab == TabType::Door;
    auto setCurrent = [this, door](std::int32_t value) {
        door ? localData_->SetCurrentDoor(value) : localData_->SetCurrentWall(value);
    };
    auto highlight = [this, door](std::int32_t value) { door ? TrySelectDoor(value) : TrySelectWall(value); };
    // An owned item costs nothing and is just put to use: the choice is announced, saved as the
    // current one and framed.
    if (SavedOf(tab, id)->Unlocked) {
        GetSignalBus().Fire(SelectDecorSignal{id, tab});
        setCurrent(id);
        highlight(id);
        return;
    }
    const DecorRecord& row = RowOf(tab, id);
    if (row.UseReward) {
        // The ad may end after the popup is gone, so the callback touches this presenter only if
        // the weak pointer still finds it. The unlock itself waits for that callback.
        std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
        adServices_->ShowRewardedAd(std::string(door ? "reward_unlock_door_" : "reward_unlock_wall_") +
                                        std::to_string(id),
                                    [this, weak, id, tab] {
                                        if (weak.lock()) {
                                            OnRewardUnlockDoorOrWall(id, tab);
                                        }
                                    });
    } else if (TakeCoins(row.Price)) {
        const float price = row.Price;
        door ? localData_->UnlockDoorByCoin(id) : localData_->UnlockWallByCoin(id);
        questService_->BuyAnyDecorItem();
        setCurrent(id);
        PlayUnlockSound();
        // The type sent along is 2 for a door and 3 for a wall; OnBuyDecor sends 1.
        SendPurchase(id, price, door ? 2 : 3);
    } else {
        GetSignalBus().Fire<OnNotEnoughMoneyDecorSignal>();
    }
    highlight(id);
}

void UIPopupDecorPresenter::OnBuyDecor(std::int32_t id) {
    // Owned decorations are announced but not saved as current, as there is no such choice among
    // them.
    if (localData_->GetDecorDataById(id)->Unlocked) {
        GetSignalBus().Fire(SelectDecorSignal{id, TabType::Decor});
        return;
    }
    const DecorRecord& row = decorBlueprint_->GetDataById(id);
    if (row.UseReward) {
        std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
        adServices_->ShowRewardedAd("reward_unlock_decor_" + std::to_string(id), [this, weak, id] {
            // Same guard as for doors and walls: without a living presenter the reward callback
            // does nothing.
            if (weak.lock()) {
                OnRewardUnlockDecor(id);
                HideTutorialHandDuringTutorial();
            }
        });
        return;
    }
    // TakeCoins has already lowered the balance when it returns true, so the unlock has to follow
    // in this branch and the price must not be charged again.
    if (TakeCoins(row.Price)) {
        const float price = row.Price;
        localData_->UnlockDecorByCoin(id);
        questService_->BuyAnyDecorItem();
        PlayUnlockSound();
        SendPurchase(id, price, 1);
        HideTutorialHandDuringTutorial();
        return;
    }
    GetSignalBus().Fire<OnNotEnoughMoneyDecorSignal>();
}

void UIPopupDecorPresenter::OnRewardUnlockDoorOrWall(std::int32_t id, TabType tab) {
    const DecorRecord& row = RowOf(tab, id);
    // Unlike a decoration, a door or wall won by an ad also becomes the current one at once.
    if (tab == TabType::Door) {
        localData_->UnlockDoorByAd(id, row);
        localData_->SetCurrentDoor(id);
    } else {
        localData_->UnlockWallByAd(id, row);
        localData_->SetCurrentWall(id);
    }
    PlayUnlockSound();
    // Purchases by ad count for the quest just like those by coins.
    questService_->BuyAnyDecorItem();
}

void UIPopupDecorPresenter::OnRewardUnlockDecor(std::int32_t id) {
    localData_->UnlockDecorByAd(id, decorBlueprint_->GetDataById(id));
    PlayUnlockSound();
    questService_->BuyAnyDecorItem();
}

void UIPopupDecorPresenter::PlayUnlockSound() {
    // The sound pool is reached through the view's engine, so without a view there is no sound.
    if (UIPopupDecor* view = View()) {
        auto& pool = framework::AudioPool::Instant(view->gameObject().engine());
        pool.PlaySoundOneShot("SFX_UnlockDecor", pool.transform(), false, true);
    }
}

void UIPopupDecorPresenter::SendPurchase(std::int32_t id, float price, std::int32_t type) {
    GameAnalytics::LogEventWithParameterAsync("purchase_decor_coin",
                                              {{"purchase_decor_coin_id", std::int64_t{id}},
                                               {"purchase_decor_coin_amount", static_cast<double>(price)},
                                               {"purchase_decor_coin_decor_type", std::int64_t{type}}});
}

void UIPopupDecorPresenter::HideTutorialHandDuringTutorial() {
    UIPopupDecor* view = View();
    // Once TutorialDecor is set the hand is left alone here.
    if (!localData_->tutorialData->TutorialDecor && view && view->tutorialHand) {
        view->tutorialHand->setActive(false);
    }
}

void UIPopupDecorPresenter::OnNotEnoughMoney() {
    UIPopupDecor* view = View();
    if (!view || !view->NoticeNotEnoughMoney) {
        return;
    }
    // A new refusal during the fade starts over from zero alpha instead of running two fades on
    // one notice.
    noticeTween_.kill();
    engine::Weak<engine::CanvasGroup> notice = view->NoticeNotEnoughMoney;
    notice->alpha = 0.0f;
    // Half a second in, then half a second out, so the notice is gone after one second. The second
    // tween takes the same member, which lets the next refusal stop either of them.
    noticeTween_ = engine::tweenAlpha(*notice, 1.0f, 0.5).onComplete([this, notice] {
        if (notice) {
            noticeTween_ = engine::tweenAlpha(*notice, 0.0f, 0.5);
        }
    });
}

void UIPopupDecorPresenter::UpdateCoin(const OnLocalDataChangeSignal& signal) {
    UIPopupDecor* view = View();
    if (signal.LocalCurrencyType == LocalCurrencyType::Coin && view && view->txtCoin) {
        // Reads the balance anew rather than taking a value from the signal.
        view->txtCoin->text = std::to_string(localData_->CurrentCoin());
    }
}

void UIPopupDecorPresenter::OnCloseScreen() {
    auto& bus = GetSignalBus();
    bus.Fire<TriggerInter>();
    bus.Fire<ExitDecorMode>();
    // The saved door and wall are announced once more, so listeners end on the stored choice when
    // the shop closes.
    bus.Fire(SelectDecorSignal{localData_->CurrentDoor(), TabType::Door});
    bus.Fire(SelectDecorSignal{localData_->CurrentWall(), TabType::Wall});
    UIPopupDecor* view = View();
    panelTween_.kill();
    if (view && view->content) {
        std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
        // The popup itself closes after the shrink has finished; the weak pointer covers a
        // presenter that is destroyed in between.
        panelTween_ = engine::tweenLocalScale(*view->content, 0.0f, PanelSeconds).onComplete([this, weak] {
            if (weak.lock()) {
                Close();
            }
        });
    }
    if (view && view->tutorialHand) {
        view->tutorialHand->setActive(false);
    }
    // With no panel there is no tween to wait for, so the close happens right away.
    if (!view || !view->content) {
        Close();
    }
}

void UIPopupDecorPresenter::Close() {
    ++opening_; // a list still being built stops: the close owns the cells
    CloseView();
    // The cells go back to the pool for the next opening, and clearing the lists drops their
    // presenters, so a later repaint finds nothing stale.
    for (Cells* cells : {&wallElements, &decorElements, &doorElements}) {
        for (const auto& presenter : *cells) {
            if (DecorElement* cell = presenter->View()) {
                framework::ObjectPoolExtensions::Recycle(*cell);
            }
        }
        cells->clear();
    }
    // Tested before the flag is set below, so the first close takes the tutorial path and later
    // ones go back to the gameplay screen.
    if (localData_->tutorialData->TutorialDecor) {
        screenManager_->OpenScreen<GameplayScreenPresenter>(std::make_shared<GameplayScreenModel>(), true, true)
            .forget();
        return;
    }
    // Ends the decor lesson: the flag is stored before the signals go out, so their listeners
    // already see it as done.
    localData_->tutorialData->TutorialDecor = true;
    GetSignalBus().Fire(NextStepTutorial{0.0f});
    GetSignalBus().Fire(OnDecorContext{true});
    GameAnalytics::LogEventWithOneParam("tut_tap_btn_decor_item");
}

} // namespace game
