#pragma once

#include "framework/di/container.h"
#include "game/tables/achievement_blueprint.h"
#include "game/tables/game_enums.h"

#include <cstdint>
#include <memory>

namespace game {

// What the notice popup shows: a quest banner, a quest-complete stamp, a rat child's order and the like.
struct PopupNoticeModel {
    PopupNoticeModel() = default;
    explicit PopupNoticeModel(NoticeType type) : Type(type) {}
    PopupNoticeModel(NoticeType type, std::int32_t questID) : Type(type), QuestID(questID) {}
    NoticeType Type = NoticeType::RatKidLevelMax;
    std::int32_t QuestID = 0; // only for Quest
};

// The toast of a claimed achievement.
struct AchievementNoticeModel {
    AchievementRecord record;
};

// Opens the notice popup and the achievement toast, both with game time running and without queueing
// (game/ui/notice/screen_notice_popups.h over the screen manager).
class INoticePopups {
public:
    virtual ~INoticePopups() = default;
    virtual void OpenNotice(std::shared_ptr<PopupNoticeModel> model) = 0;
    virtual void OpenAchievementNotice(std::shared_ptr<AchievementNoticeModel> model) = 0;
};

} // namespace game
