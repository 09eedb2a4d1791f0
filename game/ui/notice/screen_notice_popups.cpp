/*
 * Opens each kind of notice by handing its model to the screen manager with the matching presenter
 * type. The open tasks are forgotten, so callers do not wait for the screen.
 */
#include "game/ui/notice/screen_notice_popups.h"

#include "game/ui/achievement/ui_popup_achievement.h"
#include "game/ui/notice/ui_popup_notice.h"

namespace game {

void ScreenNoticePopups::OpenNotice(std::shared_ptr<PopupNoticeModel> model) {
    screenManager_->OpenScreen<UIPopupNoticePresenter, PopupNoticeModel>(std::move(model), true, true).forget();
}

void ScreenNoticePopups::OpenAchievementNotice(std::shared_ptr<AchievementNoticeModel> model) {
    screenManager_->OpenScreen<UIPopupAchievementNoticePresenter, AchievementNoticeModel>(std::move(model), true, true)
        .forget();
}

} // namespace game
