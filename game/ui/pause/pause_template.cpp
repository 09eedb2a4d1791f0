/*
 * Builds the pause popup's objects: a framed panel with a title and a column of buttons. Taps are
 * not wired here; UIPopupPause::CreatedHook finds the parts by these names, so a rename must be
 * made in both.
 */
#include "game/ui/pause/pause_template.h"

#include "engine/core/engine.h"
#include "game/ui/pause/ui_popup_pause.h"
#include "game/ui/popup_frame.h"

namespace game {

engine::GameObject& UIPopupPauseTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupPause>(parent, "UIPopupPause", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Rect", {480.0f, 600.0f}, 90.0f, Colors::Menu);
        Caption(box, "Title", "Paused", At({0.5f, 0.0f}, {400.0f, 70.0f}, {0.0f, 45.0f}), 44.0f);
        // Back to the game first and largest; leaving for home last, in the closing colour.
        const engine::Vector2 size{360.0f, 88.0f};
        // Offsets are button centres: steps of 108 leave 20 between buttons 88 high, and the last
        // step of 144 leaves 56.
        TapButton(box, "BtnClose", "Resume", At({0.5f, 0.0f}, size, {0.0f, 160.0f}), Colors::Reward, 36.0f);
        TapButton(box, "BtnSetting", "Settings", At({0.5f, 0.0f}, size, {0.0f, 268.0f}), Colors::Menu, 34.0f);
        TapButton(box, "BtnShop", "Shop", At({0.5f, 0.0f}, size, {0.0f, 376.0f}), Colors::Neutral, 34.0f);
        TapButton(box, "BtnHome", "Home", At({0.5f, 0.0f}, size, {0.0f, 520.0f}), Colors::Attack, 34.0f);
    });
}

} // namespace game
