/*
 * Answers requests for popups that aren't available: each method opens nothing, logs an error with
 * the name of the absent presenter and returns normally, so a click has no further effect.
 */
#include "game/ui/gameplay/gameplay_popups.h"

#include "engine/log/log.h"

namespace game {

namespace {
void Missing(const char* presenter) {
    engine::log::error(std::string(presenter) + " screen does not exist");
}
} // namespace

void MissingGameplayPopups::OpenPause() {
    Missing("UIPopupPausePresenter");
}
void MissingGameplayPopups::OpenDecorShop() {
    Missing("UIPopupDecorPresenter");
}
void MissingGameplayPopups::OpenMiniGameList() {
    Missing("MiniGamePresenter");
}
void MissingGameplayPopups::OpenWeaponPopup() {
    Missing("PopupWeaponPresenter");
}
void MissingGameplayPopups::OpenCreativePopup() {
    Missing("UIPopupCreativePresenter");
}

} // namespace game
