/*
 * Writes each notice to the log as plain numbers, the type and quest id or the achievement's id;
 * the models must not be null.
 */
#include "game/progress/notice_popups.h"

#include "engine/log/log.h"

#include <string>

namespace game {

void NoticePopups::OpenNotice(std::shared_ptr<PopupNoticeModel> model) {
    engine::log::info("Notice " + std::to_string(static_cast<int>(model->Type)) + " " + std::to_string(model->QuestID));
}

void NoticePopups::OpenAchievementNotice(std::shared_ptr<AchievementNoticeModel> model) {
    engine::log::info("Achievement notice " + std::to_string(model->record.Id));
}

} // namespace game
