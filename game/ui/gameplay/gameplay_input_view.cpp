/*
 * Connects the heads-up display's fields to the objects in its template by name, once the view has
 * been created. CreatedHook searches from the view's own object, then fills in two things by other
 * means when they are still empty: the achievement animation and the list of objects switched off
 * in the tutorial.
 */
#include "game/ui/gameplay/gameplay_input_view.h"

#include "game/player/camera/freelook_camera_control.h"
#include "game/ui/ui_find.h"

// The field's own identifier becomes the object name to search for, so renaming a field also
// changes which object it finds. The macro expects a local variable called root.
#define RR_FILL(field) UIFind::Fill(field, root, #field)

namespace game {

const std::vector<std::string>& GameplayInputView::DisabledInTutorialNames() {
    static const std::vector<std::string> names{"BtnMiniGame", "BtnWeapon"};
    return names;
}

void GameplayInputView::CreatedHook() {
    engine::GameObject& root = gameObject();
    RR_FILL(BtnPause);
    RR_FILL(BtnAchievement);
    RR_FILL(BtnDecor);
    RR_FILL(TxtCoin);
    RR_FILL(GroupButtonNormal);
    RR_FILL(GroupButtonWeapon);
    RR_FILL(LookObject);
    RR_FILL(MoveObject);
    RR_FILL(JoystickMove);
    RR_FILL(BtnGrab);
    RR_FILL(BtnThrow);
    RR_FILL(BtnDrop);
    RR_FILL(BtnFeed);
    RR_FILL(CameraFreelook);
    RR_FILL(TxtGrab);
    RR_FILL(BtnFly);
    RR_FILL(BtnJump);
    RR_FILL(GroupButtonSkin);
    RR_FILL(TxtUseSkin);
    RR_FILL(BtnUseSkin);
    RR_FILL(TxtResetSkin);
    RR_FILL(BtnResetSkin);
    RR_FILL(BtnDrop2nd);
    RR_FILL(BtnAttackWeapon);
    RR_FILL(BtnWeapon);
    RR_FILL(LoadingAdsObject);
    RR_FILL(ImgLoadingAdsFill);
    RR_FILL(ImgAdsIcon);
    RR_FILL(BtnGetFood);
    RR_FILL(RatKidStatus);
    RR_FILL(ImgAvatar);
    RR_FILL(ImgFood);
    RR_FILL(TxtOrder);
    RR_FILL(ShotTutorial);
    RR_FILL(ShotTutorial2);
    RR_FILL(FeedTutorial);
    RR_FILL(AchievementNoticeAnim);
    // This must follow the BtnAchievement lookup, because the fallback takes the animation from
    // that button's object.
    if (!AchievementNoticeAnim && BtnAchievement) {
        AchievementNoticeAnim = BtnAchievement->gameObject().getComponent<engine::TweenAnimation>();
    }
    RR_FILL(AchievementNoticeDot);
    RR_FILL(BtnTeleport);
    RR_FILL(TxtTeleport);
    RR_FILL(TeleportText);
    RR_FILL(UnlockTeleport);
    RR_FILL(BtnJetpack);
    RR_FILL(JetpackFill);
    RR_FILL(BtnFreeCoin);
    RR_FILL(BtnMiniGame);
    RR_FILL(IconAdsJetpack);
    RR_FILL(GroupButtonDrive);
    RR_FILL(BtnEnterVehicle);
    RR_FILL(BtnExitVehicle);
    RR_FILL(BtnEnableCheat);
    // Filling only an empty list keeps a second run from adding the same objects twice; names not
    // found are left out.
    if (ListObjectDisableInTut.empty()) {
        for (const std::string& name : DisabledInTutorialNames()) {
            if (engine::GameObject* object = UIFind::Named(root, name)) {
                ListObjectDisableInTut.emplace_back(object);
            }
        }
    }
}

} // namespace game

#undef RR_FILL
