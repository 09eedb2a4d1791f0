#include "game/ui/game_screens.h"

#include "game/ui/achievement/achievement_templates.h"
#include "game/ui/gameplay/gameplay_templates.h"
#include "game/ui/level_up/level_up_template.h"
#include "game/ui/notice/notice_templates.h"

namespace game {

void RegisterGameScreenViews(framework::ViewTemplateRegistry& views) {
    views.Register("GameplayInputView", GameplayInputViewTemplate);
    views.Register("UIPopupOnlyCoin", UIPopupOnlyCoinTemplate);
    views.Register("UIPopupUnlockTeleport", UIPopupUnlockTeleportTemplate);
    views.Register("UIPopupNotice", UIPopupNoticeTemplate);
    views.Register("UIPopupLevelUp", UIPopupLevelUpTemplate);
    views.Register("UIPopupAchievementView", UIPopupAchievementViewTemplate);
    views.Register("UIPopupAchievementNoticeView", UIPopupAchievementNoticeViewTemplate);
}

void AddGameScreenTemplates(engine::AssetStore& assets) {
    assets.addTemplate("AchievementItemView", AchievementItemViewTemplate);
}

} // namespace game
