#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/base_view.h"

#include <vector>

namespace game {

class FreelookCameraControl;

// The heads-up display's widgets. The template names each object after its field and the view finds them by
// name when it is created; a field the template lacks stays empty and the presenter passes over it.
class GameplayInputView : public framework::BaseView {
public:
    engine::Weak<engine::Button> BtnPause;
    engine::Weak<engine::Button> BtnAchievement;
    engine::Weak<engine::Button> BtnDecor;
    engine::Weak<engine::Text> TxtCoin;
    engine::Weak<engine::GameObject> GroupButtonNormal;
    engine::Weak<engine::GameObject> GroupButtonWeapon;
    // The look and move areas and the stick belong to the world's controls; the presenter links them when the
    // player's cameras announce themselves.
    engine::Weak<engine::GameObject> LookObject;
    engine::Weak<engine::GameObject> MoveObject;
    engine::Weak<engine::GameObject> JoystickMove;
    engine::Weak<engine::Button> BtnGrab;
    engine::Weak<engine::Button> BtnThrow;
    engine::Weak<engine::Button> BtnDrop;
    engine::Weak<engine::Button> BtnFeed;
    engine::Weak<FreelookCameraControl> CameraFreelook;
    engine::Weak<engine::Text> TxtGrab;
    engine::Weak<engine::Button> BtnFly;
    engine::Weak<engine::Button> BtnJump;
    engine::Weak<engine::GameObject> GroupButtonSkin;
    engine::Weak<engine::Text> TxtUseSkin;
    engine::Weak<engine::Button> BtnUseSkin;
    engine::Weak<engine::Text> TxtResetSkin;
    engine::Weak<engine::Button> BtnResetSkin;
    engine::Weak<engine::Button> BtnDrop2nd;
    engine::Weak<engine::Button> BtnAttackWeapon;
    engine::Weak<engine::Button> BtnWeapon;
    engine::Weak<engine::GameObject> LoadingAdsObject;
    engine::Weak<engine::Image> ImgLoadingAdsFill;
    engine::Weak<engine::GameObject> ImgAdsIcon;
    engine::Weak<engine::Button> BtnGetFood;
    engine::Weak<engine::RectTransform> RatKidStatus;
    engine::Weak<engine::Image> ImgAvatar;
    engine::Weak<engine::Image> ImgFood;
    engine::Weak<engine::Text> TxtOrder;
    engine::Weak<engine::GameObject> ShotTutorial;
    engine::Weak<engine::GameObject> ShotTutorial2;
    engine::Weak<engine::GameObject> FeedTutorial;
    engine::Weak<engine::TweenAnimation> AchievementNoticeAnim;
    engine::Weak<engine::GameObject> AchievementNoticeDot;
    engine::Weak<engine::Button> BtnTeleport;
    engine::Weak<engine::Text> TxtTeleport;
    engine::Weak<engine::GameObject> TeleportText;
    engine::Weak<engine::GameObject> UnlockTeleport;
    engine::Weak<engine::Button> BtnJetpack;
    engine::Weak<engine::Image> JetpackFill;
    engine::Weak<engine::Button> BtnFreeCoin;
    engine::Weak<engine::Button> BtnMiniGame;
    engine::Weak<engine::GameObject> IconAdsJetpack;
    std::vector<engine::Weak<engine::GameObject>> ListObjectDisableInTut;
    engine::Weak<engine::GameObject> GroupButtonDrive;
    engine::Weak<engine::Button> BtnEnterVehicle;
    engine::Weak<engine::Button> BtnExitVehicle;
    bool EnableCheat = false;
    engine::Weak<engine::Button> BtnEnableCheat;

    // The names of the objects the template puts in ListObjectDisableInTut.
    static const std::vector<std::string>& DisabledInTutorialNames();

protected:
    void CreatedHook() override;
};

} // namespace game
