#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <boost/describe/enum.hpp>
#include <functional>

namespace game {

enum class UIAnimationType : int {
    None = 0,
    Move = 1,
    LocalMove = 2,
    Rotate = 3,
    LocalRotate = 4,
    Scale = 5,
    FadeIn = 6,
    FadeOut = 7
};
BOOST_DESCRIBE_ENUM(UIAnimationType, None, Move, LocalMove, Rotate, LocalRotate, Scale, FadeIn, FadeOut)

// The opening and closing animation of an animated popup, set up per template. Each direction keeps its last
// tween: a new opening kills a running opening, a new closing a running closing, never the other one.
class UIPopupAnimation : public engine::CloneableComponent<UIPopupAnimation> {
public:
    engine::Weak<engine::RectTransform> MainUIRect;
    engine::Weak<engine::CanvasGroup> MainUICanvasGroup;

    UIAnimationType AnimationTypeIn = UIAnimationType::Scale;
    engine::Ease EaseIn = engine::Ease::OutBack;
    float DurationIn = 0.3f;
    engine::Vector3 FromVectorIn{0.0f};
    engine::Vector3 ToVectorIn{1.0f};
    float FadeInFromValue = 0.0f;
    float FadeInToValue = 1.0f;

    UIAnimationType AnimationTypeOut = UIAnimationType::Scale;
    engine::Ease EaseOut = engine::Ease::InBack;
    float DurationOut = 0.2f;
    engine::Vector3 FromVectorOut{1.0f};
    engine::Vector3 ToVectorOut{0.0f};
    float FadeOutFromValue = 1.0f;
    float FadeOutToValue = 0.0f;

    bool IgnoreTimeScale = true;
    // At least 1: an endless opening or closing would never let the popup finish opening or closing.
    int Loops = 1;
    engine::LoopType LoopType = engine::LoopType::Restart;

    std::function<void()> OnStart;
    std::function<void()> OnEnd;

    engine::Task<void> OnViewOpenAsync();
    engine::Task<void> OnViewCloseAsync();

    engine::Task<void> AnimateInAsync(UIAnimationType type, engine::Ease ease, float duration, engine::Vector3 from,
                                      engine::Vector3 to, bool ignoreTimeScale, engine::LoopType loopType, int loops);
    engine::Task<void> AnimateOutAsync(UIAnimationType type, engine::Ease ease, float duration, engine::Vector3 from,
                                       engine::Vector3 to, bool ignoreTimeScale, engine::LoopType loopType, int loops);

    const engine::Tween& TweenIn() const { return tweenIn_.tween; }
    const engine::Tween& TweenOut() const { return tweenOut_.tween; }

private:
    // A copy (a spawned clone) starts without running tweens.
    struct Held {
        Held() = default;
        Held(const Held&) {}
        Held& operator=(const Held&) { return *this; }
        engine::Tween tween;
    };

    engine::Task<void> Animate(Held& held, UIAnimationType type, engine::Ease ease, float duration,
                               engine::Vector3 from, engine::Vector3 to, bool ignoreTimeScale,
                               engine::LoopType loopType, int loops, bool opening);
    engine::Tween Make(UIAnimationType type, float duration, engine::Vector3 from, engine::Vector3 to, bool opening);

    Held tweenIn_;
    Held tweenOut_;
};

} // namespace game
