/*
 * Plays a popup's opening and closing tweens. The view entry points pass the configured fields to
 * the In and Out variants, which can also be called with other values, and both meet in Animate
 * with their own tween holder. Animate stops that direction's previous tween, has Make set the
 * starting state and build the new one, then waits for it. A case with nothing to animate returns
 * without waiting.
 */
#include "game/ui/widgets/ui_popup_animation.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_wait.h"

#include <algorithm>

namespace game {

engine::Task<void> UIPopupAnimation::OnViewOpenAsync() {
    co_await AnimateInAsync(AnimationTypeIn, EaseIn, DurationIn, FromVectorIn, ToVectorIn, IgnoreTimeScale, LoopType,
                            Loops);
}

engine::Task<void> UIPopupAnimation::OnViewCloseAsync() {
    co_await AnimateOutAsync(AnimationTypeOut, EaseOut, DurationOut, FromVectorOut, ToVectorOut, IgnoreTimeScale,
                             LoopType, Loops);
}

engine::Task<void> UIPopupAnimation::AnimateInAsync(UIAnimationType type, engine::Ease ease, float duration,
                                                    engine::Vector3 from, engine::Vector3 to, bool ignoreTimeScale,
                                                    engine::LoopType loopType, int loops) {
    co_await Animate(tweenIn_, type, ease, duration, from, to, ignoreTimeScale, loopType, loops, true);
}

engine::Task<void> UIPopupAnimation::AnimateOutAsync(UIAnimationType type, engine::Ease ease, float duration,
                                                     engine::Vector3 from, engine::Vector3 to, bool ignoreTimeScale,
                                                     engine::LoopType loopType, int loops) {
    co_await Animate(tweenOut_, type, ease, duration, from, to, ignoreTimeScale, loopType, loops, false);
}

engine::Task<void> UIPopupAnimation::Animate(Held& held, UIAnimationType type, engine::Ease ease, float duration,
                                             engine::Vector3 from, engine::Vector3 to, bool ignoreTimeScale,
                                             engine::LoopType loopType, int loops, bool opening) {
    // Stopped before Make sets the starting state, so the old tween cannot go on writing to the
    // same rect or group.
    held.tween.kill();
    // OnStart runs even when no tween follows; OnEnd is attached to the tween and so does not run
    // in that case.
    if (OnStart) {
        OnStart();
    }
    engine::Tween tween = Make(type, duration, from, to, opening);
    // Make returns an empty tween for None, for a missing rect or group, and for a fade in the
    // wrong direction. Returning here lets the popup open or close at once.
    if (!tween.isActive()) {
        co_return;
    }
    // A loop count of 0 or -1 is raised to 1, so the wait below can end.
    tween.setEase(ease).setLoops(std::max(1, loops), loopType).setUnscaledTime(ignoreTimeScale);
    if (OnEnd) {
        tween.onComplete(OnEnd);
    }
    // Stored before the wait, so that a new call in the same direction can find and kill it while
    // this one is suspended.
    held.tween = tween;
    co_await engine::waitForTween(tween);
}

// Sets the starting state directly and then builds a tween that is given just the end value, so
// the order within each case matters.
engine::Tween UIPopupAnimation::Make(UIAnimationType type, float duration, engine::Vector3 from, engine::Vector3 to,
                                     bool opening) {
    engine::RectTransform* rect = MainUIRect.get();
    engine::CanvasGroup* group = MainUICanvasGroup.get();
    // Uses rect without a check, so call it after the null test. The z of from is not used.
    const auto placeAtFrom = [&] { rect->anchoredPosition = {from.x, from.y}; };
    switch (type) {
    case UIAnimationType::Move:
        if (!rect) {
            return {};
        }
        placeAtFrom();
        return engine::tweenPosition(rect->transform(), to, duration);
    case UIAnimationType::LocalMove:
        if (!rect) {
            return {};
        }
        placeAtFrom();
        return engine::tweenLocalPosition(rect->transform(), to, duration);
    case UIAnimationType::Rotate:
        if (!rect) {
            return {};
        }
        // For both rotations from is still an anchored position, not an angle; the turn starts
        // from the rotation the rect already has.
        placeAtFrom();
        return engine::tweenRotation(rect->transform(), to, duration);
    case UIAnimationType::LocalRotate:
        if (!rect) {
            return {};
        }
        placeAtFrom();
        return engine::tweenLocalRotation(rect->transform(), to, duration);
    case UIAnimationType::Scale:
        if (!rect) {
            return {};
        }
        rect->transform().setLocalScale(from);
        return engine::tweenLocalScale(rect->transform(), to, duration);
    case UIAnimationType::FadeIn:
        // FadeIn works when opening and FadeOut when closing. Both take their alpha range from the
        // fade fields and ignore from and to: by default 0 to 1 in, 1 to 0 out.
        if (!opening || !group) {
            return {};
        }
        group->alpha = FadeInFromValue;
        return engine::tweenAlpha(*group, FadeInToValue, duration);
    case UIAnimationType::FadeOut:
        if (opening || !group) {
            return {};
        }
        group->alpha = FadeOutFromValue;
        return engine::tweenAlpha(*group, FadeOutToValue, duration);
    case UIAnimationType::None:
        break;
    }
    return {};
}

} // namespace game
