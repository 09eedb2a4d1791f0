/*
 * Declares the views, models and presenters of the language list and the emote buttons. A view
 * component holds weak references to its parts, and its presenter holds the services and reacts to
 * taps. For the pooled items the order is fixed: BindParts on the copy, then SetView, then
 * BindData, which reads the parts. Presenters store their click connections as members because the
 * handlers point back at them.
 */
#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/game_assets.h"
#include "framework/di/dependency_container.h"
#include "framework/localization/localization_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_ui_item_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "game/player/player_signals.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/ads/ad_services_interface.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The language's name as ListLanguages gives it; it is both compared with the current language and
// passed to ChangeLanguage.
struct SelectLanguageButtonModel {
    std::string LanguageStr;
};

class SelectLanguageButton : public engine::CloneableComponent<SelectLanguageButton, framework::TViewMono> {
public:
    // A pooled copy takes its parts from its own children.
    void BindParts();
    // Empty until BindParts has run. BindData and RefreshSelected pass over an empty one, so a
    // cell bound too early neither reacts to taps nor shows its mark.
    engine::Weak<engine::Button> SelectBtn;
    engine::Weak<engine::GameObject> Selected;
};

// One language of the list: marked while it is the current language, and switches to it when tapped.
class SelectLanguageButtonPresenter
    : public framework::BaseUIItemPresenter<SelectLanguageButton, SelectLanguageButtonModel> {
public:
    using Dependencies = framework::di::Deps<framework::IViewTemplates, framework::LocalizationService,
                                             LocalDataHandleService, framework::SignalBus>;

    SelectLanguageButtonPresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                                  std::shared_ptr<framework::LocalizationService> localization,
                                  std::shared_ptr<LocalDataHandleService> localData,
                                  std::shared_ptr<framework::SignalBus> signalBus);
    // Ends the signal subscription, which would otherwise call into a destroyed presenter.
    ~SelectLanguageButtonPresenter() override;

    // May be called again for another language: the model is replaced and the signal subscription
    // is kept.
    void BindData(const SelectLanguageButtonModel& model) override;

private:
    // Called on binding and for every OnChangeLanguageSignal; it switches the mark off as well as
    // on.
    void RefreshSelected();

    std::shared_ptr<framework::LocalizationService> localization_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    // A copy, so the caller's model need not outlive the call; the click handler reads it later.
    SelectLanguageButtonModel model_;
    engine::Connection click_;
    // True once BindData has subscribed to the bus. It prevents a second subscription and tells
    // the destructor whether there is one to end.
    bool subscribed_ = false;
};

class UIPopupSelectLanguage : public framework::BaseView {
public:
    // The cells are spawned under this object; without it BuildList makes none.
    engine::Weak<engine::RectTransform> contentChapterParent;
    engine::Weak<engine::Button> okBtn;

protected:
    void CreatedHook() override;
};

// The list of every language of the localization sheet; no screen of the game opens it yet.
class UIPopupSelectLanguagePresenter : public framework::BasePopupPresenter<UIPopupSelectLanguage> {
public:
    POPUP_INFO("UIPopupSelectLanguage", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, framework::IGameAssets,
                                             framework::LocalizationService, framework::IDependencyContainer>;

    // Key the cell template is loaded by. The template's root must carry a SelectLanguageButton.
    static constexpr const char* CellTemplate = "SelectLanguageButton";

    UIPopupSelectLanguagePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                   std::shared_ptr<framework::ILogService> logService,
                                   std::shared_ptr<framework::IGameAssets> gameAssets,
                                   std::shared_ptr<framework::LocalizationService> localization,
                                   std::shared_ptr<framework::IDependencyContainer> container);

    // Nothing to fetch: the list is started from OnViewReady.
    engine::Task<void> BindData() override { co_return; }
    // Drops the OK connection and the cell presenters before the base class takes the view down.
    void DestroyView() override;
    // Empty until BuildList has loaded the template, and again after DestroyView.
    const std::vector<std::shared_ptr<SelectLanguageButtonPresenter>>& Cells() const { return cells_; }

protected:
    void OnViewReady() override;

private:
    // Holds a shared pointer to the presenter while it waits, so it can be started and left to
    // run.
    engine::Task<void> BuildList();

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<framework::LocalizationService> localization_;
    std::shared_ptr<framework::IDependencyContainer> container_;
    std::vector<std::shared_ptr<SelectLanguageButtonPresenter>> cells_;
    // A member rather than a local, so the handle lasts as long as the presenter and not just
    // until BuildList returns.
    engine::TypedAssetHandle<engine::ObjectTemplate> cellTemplate_;
    engine::Connection ok_;
};

// Carries nothing, as the emote is chosen by the view's Special; the item presenter base still
// takes a model type.
struct EmoteModel {};

class EmoteButton : public engine::CloneableComponent<EmoteButton, framework::TViewMono> {
public:
    void BindParts();
    // Selects the emote and whether it can be locked. The default has no saved flag, so it plays
    // without an ad.
    PlayerSpecialVFX Special = PlayerSpecialVFX::Dance;
    engine::Weak<engine::Button> BtnPlayEmote;
    // The badge that marks an emote as needing an ad; hidden once the emote has been played.
    engine::Weak<engine::GameObject> IconAds;
    bool isAds = false;
};

// An emote button: the dance and the jump play at once; the two rude ones after a rewarded ad, the first time.
class EmotePresenter : public framework::BaseUIItemPresenter<EmoteButton, EmoteModel> {
public:
    using Dependencies =
        framework::di::Deps<framework::IViewTemplates, framework::SignalBus, IAdServices, LocalDataHandleService>;

    EmotePresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                   std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<IAdServices> adServices,
                   std::shared_ptr<LocalDataHandleService> localData);

    void BindData(const EmoteModel& model) override;
    // Handles a tap. It does nothing without a view and otherwise decides between playing and
    // showing the ad.
    void Play();

private:
    bool Unlocked(PlayerSpecialVFX special) const;
    // Expects the unlock to be settled already: it fires the signal without asking Unlocked.
    void PlayEmote(PlayerSpecialVFX special);

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<IAdServices> adServices_;
    std::shared_ptr<LocalDataHandleService> localData_;
    engine::Connection click_;
};

} // namespace game
