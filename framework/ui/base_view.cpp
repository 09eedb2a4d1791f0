/*
 * Shows and hides a screen through the alpha of its canvas group, with an optional transition
 * animating the change. awake finds or adds the components, leaves the view invisible and only
 * then marks it ready. Open, Close, Hide and Show each advance generation_, which lets a Close
 * waiting on its outro notice that a later call has overtaken it. ApplyInput derives the group's
 * input flags from the alpha and the transition's state, so it runs whenever either is changed
 * here.
 */
#include "framework/ui/base_view.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_screen_transition.h"

namespace framework {

void BaseView::awake() {
    if (!viewRoot) {
        auto* group = gameObject().getComponent<engine::CanvasGroup>();
        viewRoot = group ? group : &gameObject().addComponent<engine::CanvasGroup>();
    }
    if (!screenTransition) {
        screenTransition = gameObject().getComponent<UIScreenTransition>();
        // Logged but not fatal: PlayAnim returns at once without a transition.
        if (!screenTransition) {
            engine::log::error("Can not find UIScreenTransition component in " + gameObject().name() + " screen");
        }
    }
    if (UIScreenTransition* transition = screenTransition.get()) {
        transitionPlaying_ = transition->PlayingChanged.subscribe([this] { ApplyInput(); });
    }
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    if (!rect) {
        rect = &gameObject().addComponent<engine::RectTransform>();
        rect->stretchToParent();
    }
    rectTransform_ = rect;
    UpdateAlpha(0.0f);
    CreatedHook();
    // Set last, so whoever waits for readiness finds the widgets that CreatedHook has looked up.
    isReadyToUse_ = true;
}

void BaseView::UpdateAlpha(float alpha) {
    if (auto* group = ViewRoot()) {
        group->alpha = alpha;
        ApplyInput();
    }
}

float BaseView::Alpha() const {
    const auto* group = ViewRoot();
    return group ? group->alpha : 0.0f;
}

bool BaseView::InputLocked() const {
    const UIScreenTransition* transition = screenTransition.get();
    return transition && transition->IsPlaying();
}

void BaseView::ApplyInput() {
    if (auto* group = ViewRoot()) {
        // Even an alpha of 0.99 lets pointers through to whatever lies behind.
        group->blocksRaycasts = group->alpha >= 1.0f;
        group->interactable = !InputLocked();
    }
}

engine::Task<void> BaseView::Open() {
    // The view may be destroyed while the intro plays; the weak reference is tested before any
    // member is touched again.
    engine::Weak<BaseView> self(this);
    ++generation_;
    UpdateAlpha(1.0f);
    co_await PlayAnim(true);
    if (!self) {
        co_return;
    }
    engine::log::info("open screen view " + gameObject().name());
    ViewDidOpenEvent.raise();
}

engine::Task<void> BaseView::Close() {
    engine::Weak<BaseView> self(this);
    // If this close takes number 5 and an Open during the outro makes it 6, the comparison below
    // fails and the alpha stays at 1.
    const unsigned generation = ++generation_;
    co_await PlayAnim(false);
    // An open that came in during the outro wins: the view stays visible.
    if (!self || generation != generation_) {
        co_return;
    }
    engine::log::info("Close screen view " + gameObject().name());
    UpdateAlpha(0.0f);
    ViewDidCloseEvent.raise();
}

void BaseView::Hide() {
    // Overtakes a pending Close too, which then raises no ViewDidCloseEvent.
    ++generation_;
    UpdateAlpha(0.0f);
}

void BaseView::Show() {
    ++generation_;
    UpdateAlpha(1.0f);
}

void BaseView::DestroySelf() {
    engine().destroy(gameObject());
}

engine::Task<void> BaseView::PlayAnim(bool intro) {
    UIScreenTransition* transition = screenTransition.get();
    if (!transition) {
        co_return;
    }
    co_await transition->PlayAnim(intro ? transition->IntroAnimation() : transition->OutroAnimation());
}

void BaseView::onDestroy() {
    // The subclass cleans up before listeners hear of the destruction.
    DestroyedHook();
    ViewDidDestroyEvent.raise();
}

} // namespace framework
