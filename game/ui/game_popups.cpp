/*
 * Opens each popup by naming its presenter type to the screen manager. The calls return without
 * waiting for the screen, because the task is released with forget(), so a caller learns nothing
 * about when or whether it opened.
 */
#include "game/ui/game_popups.h"

#include "game/ui/creative_popup/ui_popup_creative.h"
#include "game/ui/decor_shop/ui_popup_decor.h"
#include "game/ui/minigame_list/mini_game_presenter.h"
#include "game/ui/pause/ui_popup_pause.h"
#include "game/ui/weapon_popup/popup_weapon.h"

namespace game {

void GameplayPopups::OpenPause() {
    // Only pause passes false first; the other four popups pass true.
    screenManager_->OpenScreen<UIPopupPausePresenter>(false, true).forget();
}

void GameplayPopups::OpenDecorShop() {
    screenManager_->OpenScreen<UIPopupDecorPresenter>(true, true).forget();
}

void GameplayPopups::OpenMiniGameList() {
    screenManager_->OpenScreen<MiniGamePresenter>(true, true).forget();
}

void GameplayPopups::OpenWeaponPopup() {
    screenManager_->OpenScreen<PopupWeaponPresenter>(true, true).forget();
}

void GameplayPopups::OpenCreativePopup() {
    screenManager_->OpenScreen<UIPopupCreativePresenter>(true, true).forget();
}

} // namespace game
