#include "framework/ui/base_view.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_screen_transition.h"

#include <algorithm>

namespace framework {

engine::RectTransform* BaseView::RectTransform() {
    return gameObject().getComponent<engine::RectTransform>();
}

void BaseView::awake() {
    auto* group = gameObject().getComponent<engine::CanvasGroup>();
    group_ = group ? group : &gameObject().addComponent<engine::CanvasGroup>();
    transition_ = gameObject().getComponent<UIScreenTransition>();
    if (!gameObject().getComponent<engine::RectTransform>()) {
        gameObject().addComponent<engine::RectTransform>().stretchToParent();
    }
    UpdateAlpha(0.0f);
    CreatedHook();
    isReadyToUse_ = true;
}

void BaseView::UpdateAlpha(float alpha) {
    if (!group_) {
        return;
    }
    group_->alpha = alpha;
    ApplyInput();
}

float BaseView::Alpha() const {
    return group_ ? group_->alpha : 0.0f;
}

void BaseView::ApplyInput() {
    if (group_) {
        group_->blocksRaycasts = group_->alpha >= 1.0f;
        group_->interactable = inputLocks_ == 0;
    }
}

engine::Task<void> BaseView::Open() {
    engine::Weak<BaseView> self(this);
    ++generation_;
    UpdateAlpha(1.0f);
    co_await PlayAnim(Anim::Intro);
    if (!self) {
        co_return;
    }
    engine::log::info("open screen view " + gameObject().name());
    ViewDidOpen.raise();
}

engine::Task<void> BaseView::Close() {
    engine::Weak<BaseView> self(this);
    const unsigned generation = ++generation_;
    co_await PlayAnim(Anim::Outro);
    // An open that came in during the outro wins: the view stays visible.
    if (!self || generation != generation_) {
        co_return;
    }
    engine::log::info("Close screen view " + gameObject().name());
    UpdateAlpha(0.0f);
    ViewDidClose.raise();
}

void BaseView::Hide() {
    ++generation_;
    UpdateAlpha(0.0f);
}

void BaseView::DestroySelf() {
    engine().destroy(gameObject());
}

engine::Task<void> BaseView::PlayAnim(Anim anim) {
    const std::string name = gameObject().name();
    engine::Weak<UIScreenTransition> transition = transition_;
    if (!transition) {
        engine::log::error("Can not find UIScreenTransition component in " + name + " screen");
        co_return;
    }
    const double duration = anim == Anim::Intro ? transition->introDuration : transition->outroDuration;
    if (duration <= 0.0) {
        engine::log::warning(anim == Anim::Intro ? "Intro Animation for " + name + " is not available"
                                                 : "Outro animation for " + name + " is not available");
        co_return;
    }
    if (transition->IsPlaying()) {
        co_return;
    }
    engine::Weak<BaseView> self(this);
    ++transition->playing_;
    ++inputLocks_;
    ApplyInput();
    bool finished = false;
    try {
        co_await engine::delay(duration, engine::TimeKind::Unscaled, lifetimeToken());
        finished = true;
    } catch (...) {
        // Disabled or destroyed mid-transition: onDisable already released the lock.
    }
    if (finished && self) {
        if (transition) {
            transition->playing_ = std::max(0, transition->playing_ - 1);
        }
        inputLocks_ = std::max(0, inputLocks_ - 1);
        ApplyInput();
    }
}

void BaseView::onDisable() {
    // A transition cut short must not leave the view without input when it comes back.
    if (transition_) {
        transition_->playing_ = 0;
    }
    inputLocks_ = 0;
    ApplyInput();
}

void BaseView::onDestroy() {
    ViewDidDestroyEvent.raise();
}

} // namespace framework
