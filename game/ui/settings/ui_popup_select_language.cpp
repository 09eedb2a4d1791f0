/*
 * Drives two kinds of list item: the language cells with the popup that holds them, and the emote
 * buttons. The popup loads a cell template, spawns a copy per language and gives it a presenter; a
 * tap changes the language and fires a signal on which the bound cells redraw their marks. An
 * emote tap plays at once if the emote is unlocked, or else shows a rewarded ad whose callback
 * saves the unlock and plays it.
 */
#include "game/ui/settings/ui_popup_select_language.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/ui/settings/ui_popup_setting.h"
#include "game/ui/ui_find.h"

#include <boost/describe/enum_to_string.hpp>

namespace game {

void SelectLanguageButton::BindParts() {
    SelectBtn = UIFind::Component<engine::Button>(gameObject(), "SelectBtn");
    Selected = UIFind::Named(gameObject(), "Selected");
}

SelectLanguageButtonPresenter::SelectLanguageButtonPresenter(
    std::shared_ptr<framework::IViewTemplates> gameAssets, std::shared_ptr<framework::LocalizationService> localization,
    std::shared_ptr<LocalDataHandleService>, std::shared_ptr<framework::SignalBus> signalBus)
    : BaseUIItemPresenter(std::move(gameAssets)), localization_(std::move(localization)),
      signalBus_(std::move(signalBus)) {}

SelectLanguageButtonPresenter::~SelectLanguageButtonPresenter() {
    // The bus was given a bare this, so it must be dropped before the object goes. A presenter
    // that was never bound has nothing to drop.
    if (subscribed_) {
        signalBus_->TryUnsubscribe<OnChangeLanguageSignal, &SelectLanguageButtonPresenter::RefreshSelected>(this);
    }
}

void SelectLanguageButtonPresenter::BindData(const SelectLanguageButtonModel& model) {
    model_ = model;
    // Sets the mark at once, since no signal comes until a language is next chosen.
    RefreshSelected();
    if (SelectLanguageButton* view = View(); view && view->SelectBtn) {
        click_ = view->SelectBtn->onClick.subscribe([this] {
            // The language must change before the signal goes out, because RefreshSelected
            // compares with the current one. In a move from A to B, A's cell then clears its mark
            // and B's sets it. The model is read at tap time, so a cell bound again switches to
            // its new language.
            localization_->ChangeLanguage(model_.LanguageStr);
            signalBus_->Fire<OnChangeLanguageSignal>();
        });
    }
    // A cell bound again keeps its one subscription (the throwing form would refuse a second).
    if (!subscribed_) {
        signalBus_->Subscribe<OnChangeLanguageSignal, &SelectLanguageButtonPresenter::RefreshSelected>(this);
        subscribed_ = true;
    }
}

void SelectLanguageButtonPresenter::RefreshSelected() {
    SelectLanguageButton* view = View();
    if (view && view->Selected) {
        view->Selected->setActive(model_.LanguageStr == localization_->CurrentLanguage());
    }
}

void UIPopupSelectLanguage::CreatedHook() {
    UIFind::Fill(contentChapterParent, gameObject(), "contentChapterParent");
    UIFind::Fill(okBtn, gameObject(), "okBtn");
}

UIPopupSelectLanguagePresenter::UIPopupSelectLanguagePresenter(
    std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::ILogService> logService,
    std::shared_ptr<framework::IGameAssets> gameAssets, std::shared_ptr<framework::LocalizationService> localization,
    std::shared_ptr<framework::IDependencyContainer> container)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), gameAssets_(std::move(gameAssets)),
      localization_(std::move(localization)), container_(std::move(container)) {}

void UIPopupSelectLanguagePresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    if (auto* ok = View()->okBtn.get()) {
        ok_ = ok->onClick.subscribe([this] { DestroyView(); });
    }
    // Not awaited: the popup can show before its cells are there.
    BuildList().forget();
}

void UIPopupSelectLanguagePresenter::DestroyView() {
    ok_.disconnect();
    // The cells go with the view: their subscriptions end with their presenters.
    cells_.clear();
    BasePopupPresenter::DestroyView();
}

engine::Task<void> UIPopupSelectLanguagePresenter::BuildList() {
    auto self = shared_from_this();
    // The load may outlast the popup, so the view is held weakly and tested again after the wait,
    // while self keeps the presenter itself alive.
    engine::Weak<UIPopupSelectLanguage> view = View();
    cellTemplate_ = gameAssets_->LoadAssetAsync<engine::ObjectTemplate>(CellTemplate, true, "");
    co_await cellTemplate_;
    auto loaded = cellTemplate_.result();
    engine::GameObject* templateRoot = loaded ? loaded->root() : nullptr;
    // A popup closed meanwhile, a failed load or a missing list object all end here, with no cells
    // made.
    if (!view || !templateRoot || !view->contentChapterParent) {
        co_return;
    }
    engine::GameObject* parent = &view->contentChapterParent->gameObject();
    for (const std::string& language : localization_->ListLanguages()) {
        engine::GameObject* spawned = framework::ObjectPoolExtensions::Spawn(templateRoot, parent);
        auto* cell = spawned ? spawned->getComponent<SelectLanguageButton>() : nullptr;
        // A failed spawn, or a template without the cell component on its root, skips that
        // language and goes on with the next.
        if (!cell) {
            continue;
        }
        // Must come before BindData, which uses the button and the mark that this finds.
        cell->BindParts();
        // A pooled copy may come back with another scale, so it is set rather than assumed.
        spawned->transform().setLocalScale(engine::Vector3(1.0f));
        auto presenter = container_->Instantiate<SelectLanguageButtonPresenter>();
        presenter->SetView(cell);
        presenter->BindData(SelectLanguageButtonModel{language});
        cells_.push_back(std::move(presenter));
    }
}

void EmoteButton::BindParts() {
    BtnPlayEmote = UIFind::Component<engine::Button>(gameObject(), "BtnPlayEmote");
    IconAds = UIFind::Named(gameObject(), "IconAds");
}

EmotePresenter::EmotePresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                               std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<IAdServices> adServices,
                               std::shared_ptr<LocalDataHandleService> localData)
    : BaseUIItemPresenter(std::move(gameAssets)), signalBus_(std::move(signalBus)), adServices_(std::move(adServices)),
      localData_(std::move(localData)) {}

// Two emotes have a saved unlock flag; any other value counts as unlocked.
bool EmotePresenter::Unlocked(PlayerSpecialVFX special) const {
    switch (special) {
    case PlayerSpecialVFX::Shit:
        return localData_->IsUnlockSpecialShit();
    case PlayerSpecialVFX::Fart:
        return localData_->IsUnlockSpecialFart();
    default:
        return true;
    }
}

void EmotePresenter::BindData(const EmoteModel&) {
    EmoteButton* view = View();
    if (!view) {
        return;
    }
    // Special is read here and again at the tap, so it must be set on the view before binding. The
    // badge is hidden at this point only for an emote with a saved flag that is already unlocked.
    const bool rude = view->Special == PlayerSpecialVFX::Shit || view->Special == PlayerSpecialVFX::Fart;
    if (rude && Unlocked(view->Special) && view->IconAds) {
        view->IconAds->setActive(false);
    }
    if (view->BtnPlayEmote) {
        click_ = view->BtnPlayEmote->onClick.subscribe([this] { Play(); });
    }
}

void EmotePresenter::Play() {
    EmoteButton* view = View();
    if (!view) {
        return;
    }
    const PlayerSpecialVFX special = view->Special;
    // Asked at each tap rather than remembered from binding, so the tap after a completed ad plays
    // without another one.
    if (Unlocked(special)) {
        PlayEmote(special);
        return;
    }
    engine::Weak<EmoteButton> weakView = view;
    // The placement name ends in the enumerator's own name, as in "reward_special_Fart", so
    // renaming an enumerator changes the placement asked for. An undescribed value would add
    // nothing to the prefix.
    adServices_->ShowRewardedAd(std::string("reward_special_") + boost::describe::enum_to_string(special, ""),
                                [this, weakView, special] {
                                    // The ad ends some time after the tap, and the button may have
                                    // gone by then; in that case nothing is saved or played.
                                    if (!weakView) {
                                        return;
                                    }
                                    if (special == PlayerSpecialVFX::Shit) {
                                        localData_->SetIsUnlockSpecialShit(true);
                                    } else {
                                        // This branch can only mean Fart: Unlocked lets the other
                                        // values through before an ad is asked for.
                                        localData_->SetIsUnlockSpecialFart(true);
                                    }
                                    PlayEmote(special);
                                });
}

// Shared end of the direct and the ad path, so the badge goes after the first play whichever way
// it came.
void EmotePresenter::PlayEmote(PlayerSpecialVFX special) {
    signalBus_->Fire(PlayerEmoteSignal{special});
    if (EmoteButton* view = View(); view && view->IconAds) {
        view->IconAds->setActive(false);
    }
}

} // namespace game
