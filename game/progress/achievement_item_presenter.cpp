/*
 * Fills an achievement cell from its table row and saved record, and handles the claim click.
 * Attaching a view wires the button. Binding a row then writes the texts, the bar and the
 * visibility of the buttons, and starts the icon load. The model copy holds table data only, so
 * progress and the done and claimed flags are looked up by the row's id. Claiming and skipping
 * repaint the cell directly instead of going back through UpdateFields.
 */
#include "game/progress/achievement_item_presenter.h"

#include "engine/scene/game_object.h"
#include "game/shell/signals/context_signals.h"

namespace game {

namespace {

// An empty reference is passed over here and in the helpers below, so a cell template may lack
// some of the parts.
void show(const engine::Weak<engine::Image>& image, bool visible) {
    if (auto* i = image.get()) {
        i->gameObject().setActive(visible);
    }
}

void show(const engine::Weak<engine::Button>& button, bool visible) {
    if (auto* b = button.get()) {
        b->gameObject().setActive(visible);
    }
}

void tint(const engine::Weak<engine::Text>& text, engine::Color color) {
    if (auto* t = text.get()) {
        t->color = color;
    }
}

} // namespace

void AchievementItemPresenter::SetView(AchievementItemView* view) {
    BaseUIItemPresenter::SetView(view);
    if (view) {
        OnViewReady();
    }
}

void AchievementItemPresenter::OnViewReady() {
    AchievementItemView* view = View();
    if (auto* claim = view ? view->BtnClaim.get() : nullptr) {
        claimClick_ = claim->onClick.subscribe([this] { OnClaimAchievement(); });
    }
}

void AchievementItemPresenter::BindData(const AchievementModel& model) {
    // Stored first, because UpdateFields finds the saved record through Id() and LoadIcons reads
    // the picture names from this copy.
    model_ = model;
    if (AchievementItemView* view = View()) {
        ShowTerm(view->TxtAchievementName, view->TxtNameCompletedLocalized, model.AchievementRecord.QuestName);
        ShowTerm(view->TxtAchievementDetail, view->TxtDetailCompletedLocalized, model.AchievementRecord.QuestObjective);
    }
    UpdateFields(model.AchievementRecord.Goal,
                 achievements_->GetAchievementProgressValueById(model.AchievementRecord.Id));
    if (!iconsAsked_ && View()) {
        // The icons are asked for once, with the first row the ready view shows.
        iconsAsked_ = true;
        LoadIcons().forget();
    }
}

void AchievementItemPresenter::ShowTerm(const engine::Weak<engine::Text>& text,
                                        const engine::Weak<framework::BaseLocalizedText>& localized,
                                        const std::string& term) {
    if (auto* t = text.get()) {
        // Without a localization service the raw term is shown instead of a translation.
        t->text = localization_ ? localization_->GetTextWithKey(term) : term;
    }
    if (auto* l = localized.get()) {
        l->SetTextWithLocalization(term);
    }
}

// The row is copied into the coroutine, so a rebind during the first load cannot mix the pictures
// of two rows.
engine::Task<void> AchievementItemPresenter::LoadIcons() {
    // One after the other into the completed and the not-completed icon.
    const AchievementRecord row = model_.AchievementRecord;
    if (!loadImageHelper_) {
        co_return;
    }
    const std::string icon = co_await loadImageHelper_->LoadLocalSprite(row.ImgIcon);
    // The view is asked for again after each await, since it may have been replaced or dropped
    // while the sprite loaded.
    if (AchievementItemView* view = View(); view && view->AchievementImage) {
        view->AchievementImage->spriteKey = icon;
    }
    const std::string locked = co_await loadImageHelper_->LoadLocalSprite(row.ImgIconNotCompleted);
    if (AchievementItemView* view = View(); view && view->AchievementImageNotCompleted) {
        view->AchievementImageNotCompleted->spriteKey = locked;
    }
}

void AchievementItemPresenter::UpdateFields(std::int32_t goal, std::int32_t progress) {
    AchievementItemView* view = View();
    if (!view) {
        return;
    }
    const bool unfinished = progress < goal;
    show(view->AchievementImageNotCompletedIconBackground, unfinished);
    show(view->AchievementImageNotCompletedBackground, unfinished);
    show(view->AchievementImageNotCompleted, unfinished);
    show(view->BtnSkip, unfinished);
    // A goal of 0 counts as full, which also avoids dividing by zero. Progress 4 of 10 gives 0.4,
    // blue texts and a skip button; 10 of 10 gives 1.0 and brown texts.
    const float ratio = goal != 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 1.0f;
    const engine::Color color = ratio < 1.0f ? view->blueTxtColor : view->brownTxtColor;
    tint(view->TxtAchievementName, color);
    tint(view->TxtAchievementDetail, color);
    if (auto* fill = view->ImgMissionProgression.get()) {
        fill->fillAmount = ratio;
    }
    const auto record = achievements_->GetAchievementDataById(Id());
    // The claim button follows the saved done flag, not the ratio. The done mark waits for the
    // claim, so the two are not shown together.
    show(view->BtnClaim, record->HasDone && !record->HasClaimed);
    show(view->ImgMissionDone, record->HasClaimed && progress >= goal);
}

void AchievementItemPresenter::OnClaimAchievement() {
    if (AchievementItemView* view = View()) {
        show(view->ImgMissionDone, true);
        show(view->BtnClaim, false);
    }
    for (const auto& record : localData_->ListAchievementData()) {
        if (record && record->AchievementId == Id()) {
            record->HasClaimed = true;
            break;
        }
    }
    if (audio_) {
        audio_->PlaySound(ClaimSound);
    }
    // Must follow the marking above: asked earlier, HasItemCanClaim could still count this
    // achievement.
    signalBus_->Fire(NoticeAchievementSignal{achievements_->HasItemCanClaim()});
}

// Paints the cell only. The saved record is not written here, so the next BindData draws whatever
// the stored progress says.
void AchievementItemPresenter::OnSkipAchievement() {
    AchievementItemView* view = View();
    if (!view) {
        return;
    }
    show(view->BtnSkip, false);
    show(view->AchievementImageNotCompletedIconBackground, false);
    show(view->AchievementImageNotCompleted, false);
    show(view->BtnClaim, true);
    if (auto* fill = view->ImgMissionProgression.get()) {
        fill->fillAmount = 1.0f;
    }
    tint(view->TxtAchievementName, view->brownTxtColor);
    tint(view->TxtAchievementDetail, view->brownTxtColor);
}

} // namespace game
