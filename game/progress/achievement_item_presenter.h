#pragma once

#include "engine/core/color.h"
#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/audio/audio_service.h"
#include "framework/localization/base_localized_text.h"
#include "framework/localization/localization_service.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/base_ui_item_presenter.h"
#include "framework/ui/load_image_helper.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/local_data_handle_service.h"
#include "game/tables/achievement_blueprint.h"

#include <cstdint>
#include <memory>

namespace game {

struct AchievementModel {
    game::AchievementRecord AchievementRecord;
};

// One achievement's cell: its pictures, texts, progress bar and the claim and skip buttons (set where the cell's
// template is built).
class AchievementItemView : public framework::TViewMono {
public:
    // The achievement id the cell shows (set by the list).
    std::int32_t Index = 0;
    engine::Weak<engine::Image> AchievementImageNotCompletedIconBackground;
    engine::Weak<engine::Image> AchievementImageNotCompletedBackground;
    engine::Weak<engine::Image> AchievementImage;
    engine::Weak<engine::Image> AchievementImageNotCompleted;
    engine::Weak<engine::Image> ImgMissionDone;
    engine::Weak<engine::Image> ImgMissionProgression;
    engine::Weak<engine::Text> TxtAchievementName;
    engine::Weak<engine::Text> TxtAchievementDetail;
    // The same two texts by their localisation terms, redrawn when the language changes.
    engine::Weak<framework::BaseLocalizedText> TxtNameCompletedLocalized;
    engine::Weak<framework::BaseLocalizedText> TxtDetailCompletedLocalized;
    engine::Weak<engine::Button> BtnClaim;
    engine::Weak<engine::Button> BtnSkip;
    engine::Color blueTxtColor{51.0f / 255.0f, 70.0f / 255.0f, 104.0f / 255.0f, 1.0f};
    engine::Color brownTxtColor{121.0f / 255.0f, 64.0f / 255.0f, 27.0f / 255.0f, 1.0f};
};

// The achievement list's cell. The claim marks the record claimed and tells the screens; the coins are paid by
// the list's own claim handler (AchievementHandleService::RewardAchievementById), which runs first.
class AchievementItemPresenter : public framework::BaseUIItemPresenter<AchievementItemView, AchievementModel> {
public:
    static constexpr const char* ClaimSound = "SFX_AchievementComplete";

    using Dependencies = framework::di::Deps<framework::IViewTemplates, framework::LoadImageHelper,
                                             framework::LocalizationService, AchievementHandleService,
                                             LocalDataHandleService, framework::SignalBus, framework::IAudioService>;

    AchievementItemPresenter(std::shared_ptr<framework::IViewTemplates> templates,
                             std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                             std::shared_ptr<framework::LocalizationService> localization,
                             std::shared_ptr<AchievementHandleService> achievements,
                             std::shared_ptr<LocalDataHandleService> localData,
                             std::shared_ptr<framework::SignalBus> signalBus,
                             std::shared_ptr<framework::IAudioService> audio)
        : BaseUIItemPresenter(std::move(templates)), loadImageHelper_(std::move(loadImageHelper)),
          localization_(std::move(localization)), achievements_(std::move(achievements)),
          localData_(std::move(localData)), signalBus_(std::move(signalBus)), audio_(std::move(audio)) {}

    using BaseUIItemPresenter::SetView;
    // A view given here is made ready at once: its buttons wired and its icons asked for.
    void SetView(AchievementItemView* view) override;
    void OnViewReady() override;
    void BindData(const AchievementModel& model) override;

    std::int32_t Id() const { return model_.AchievementRecord.Id; }
    void OnClaimAchievement();
    // After an advertisement finished the achievement: claimable at once, with a full bar.
    void OnSkipAchievement();

private:
    void UpdateFields(std::int32_t goal, std::int32_t progress);
    // Translated now, and kept by the localized text when the cell has one, so a language change redraws it.
    void ShowTerm(const engine::Weak<engine::Text>& text, const engine::Weak<framework::BaseLocalizedText>& localized,
                  const std::string& term);
    engine::Task<void> LoadIcons();

    std::shared_ptr<framework::LoadImageHelper> loadImageHelper_;
    std::shared_ptr<framework::LocalizationService> localization_;
    std::shared_ptr<AchievementHandleService> achievements_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<framework::IAudioService> audio_;
    AchievementModel model_;
    engine::Connection claimClick_;
    bool iconsAsked_ = false;
};

} // namespace game
