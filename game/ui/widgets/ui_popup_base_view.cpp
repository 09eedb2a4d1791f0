/*
 * Wraps the base view's open and close with the popup animation, awaiting each step before the
 * next.
 */
#include "game/ui/widgets/ui_popup_base_view.h"

#include "engine/scene/game_object.h"

namespace game {

void UIPopupBaseView::CreatedHook() {
    BaseView::CreatedHook();
    // Without the component the reference stays empty, and Open and Close run just the base steps.
    uiAnimationBase = gameObject().getComponent<UIPopupAnimation>();
}

engine::Task<void> UIPopupBaseView::Open() {
    co_await BaseView::Open();
    if (auto* animation = uiAnimationBase.get()) {
        co_await animation->OnViewOpenAsync();
    }
}

engine::Task<void> UIPopupBaseView::Close() {
    if (auto* animation = uiAnimationBase.get()) {
        co_await animation->OnViewCloseAsync();
    }
    // Comes last so the closing animation has finished before the base view closes.
    co_await BaseView::Close();
}

} // namespace game
