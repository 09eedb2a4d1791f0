/*
 * Fills two lookup tables that the UI draws on: whole screens and popups go to the view registry,
 * and the smaller pieces repeated inside them go to the asset store. Both functions pair a string
 * key with a template declared in one of the feature headers, and no screen is opened here.
 * Neither function reads what the other has added, so this code sets no order between them.
 */
#include "game/ui/game_screens.h"

#include "game/ui/achievement/achievement_templates.h"
#include "game/ui/decor_shop/decor_templates.h"
#include "game/ui/gameplay/gameplay_templates.h"
#include "game/ui/home/home_templates.h"
#include "game/ui/level_up/level_up_template.h"
#include "game/ui/minigame_boost/boost_mini_game_template.h"
#include "game/ui/minigame_list/mini_game_list_template.h"
#include "game/ui/minigame_lose/lose_mini_game_template.h"
#include "game/ui/minigame_play/play_mini_game_template.h"
#include "game/ui/minigame_tutorial/tutorial_mini_game_template.h"
#include "game/ui/minigame_win/win_mini_game_template.h"
#include "game/ui/notice/notice_templates.h"
#include "game/ui/pause/pause_template.h"
#include "game/ui/settings/setting_templates.h"
#include "game/ui/tutorial_overlay/tutorial_overlay_templates.h"
#include "game/ui/weapon_popup/weapon_templates.h"

namespace game {

// The key is the template's identifier without its Template ending, so UIPopupPauseTemplate goes
// under "UIPopupPause". The compiler can't check that string: a misspelt key still builds and
// shows up only when the view is looked up, so rename the key, the template and the view class
// together.
void RegisterGameScreenViews(framework::ViewTemplateRegistry& views) {
    views.Register("GameplayInputView", GameplayInputViewTemplate);
    views.Register("UIPopupOnlyCoin", UIPopupOnlyCoinTemplate);
    views.Register("UIPopupUnlockTeleport", UIPopupUnlockTeleportTemplate);
    views.Register("UIPopupNotice", UIPopupNoticeTemplate);
    views.Register("UIPopupLevelUp", UIPopupLevelUpTemplate);
    views.Register("UIPopupAchievementView", UIPopupAchievementViewTemplate);
    views.Register("UIPopupAchievementNoticeView", UIPopupAchievementNoticeViewTemplate);
    views.Register("UIPopupTutorial", UIPopupTutorialTemplate);
    views.Register("UIPopupBubbleChat", UIPopupBubbleChatTemplate);
    views.Register("HomeScreenView", HomeScreenViewTemplate);
    views.Register("UIPopupPause", UIPopupPauseTemplate);
    views.Register("UIPopupSetting", UIPopupSettingTemplate);
    views.Register("UIPopupSelectLanguage", UIPopupSelectLanguageTemplate);
    views.Register("UIPopupWeapon", UIPopupWeaponTemplate);
    views.Register("UIPopupDecor", UIPopupDecorTemplate);
    views.Register("UIPopupMiniGame", UIPopupMiniGameTemplate);
    views.Register("UIPopupTutorialMiniGame", UIPopupTutorialMiniGameTemplate);
    views.Register("UIPopupBoostMiniGame", UIPopupBoostMiniGameTemplate);
    views.Register("UIPopupPlayMiniGame", UIPopupPlayMiniGameTemplate);
    views.Register("UIPopupWinMiniGame", UIPopupWinMiniGameTemplate);
    views.Register("UIPopupLoseMiniGame", UIPopupLoseMiniGameTemplate);
}

// These keys follow the same naming rule but live in a separate table. A new list cell belongs
// here, while a new popup that a presenter opens belongs in RegisterGameScreenViews.
void AddGameScreenTemplates(engine::AssetStore& assets) {
    assets.addTemplate("AchievementItemView", AchievementItemViewTemplate);
    assets.addTemplate("ModeItem", ModeItemTemplate);
    assets.addTemplate("SelectLanguageButton", SelectLanguageButtonTemplate);
    assets.addTemplate("EmoteButton", EmoteButtonTemplate);
    assets.addTemplate("WeaponItemView", WeaponItemViewTemplate);
    assets.addTemplate("DecorElement", DecorElementTemplate);
    assets.addTemplate("MiniGameItemView", MiniGameItemViewTemplate);
}

} // namespace game
