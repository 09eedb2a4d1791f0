/*
 * Turns the settings of a scene component into a running tween and lets a view control such
 * components by id. play() resumes a tween that is still active, paused or not, and otherwise has
 * make() build a new one and applies the ease, delay, loops and clock to it. make() also stores a
 * callback with the values found at that moment, which rewind() uses to put the object back. The
 * component holds just a handle, so an ended tween reads as inactive and the next play() builds
 * another.
 */
#include "engine/tween/tween_animation.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void TweenAnimation::start() {
    if (autoPlay) {
        play();
    }
}

void TweenAnimation::play() {
    if (running_.tween.isActive()) {
        running_.tween.play();
        return;
    }
    // After a finite tween has ended this starts from where the object is now: a relative move by
    // 5 that went from 10 to 15 goes on to 20.
    running_.tween = make();
    running_.tween.setEase(ease).setDelay(delay).setLoops(loops, loopType).setUnscaledTime(unscaledTime);
}

void TweenAnimation::pause() {
    running_.tween.pause();
}

void TweenAnimation::rewind() {
    // Killing comes first, so that no later update writes over the restored values.
    running_.tween.kill();
    if (running_.backToStart) {
        running_.backToStart();
    }
}

// Captures the current value for rewind() and works out the end right away. A relative end is
// therefore fixed at play time, even if a delay passes before the tween reads its own start.
Tween TweenAnimation::make() {
    Transform& own = transform();
    const Vector2 end2{endValue.x, endValue.y};
    switch (kind) {
    case TweenAnimationKind::LocalMove: {
        const Vector3 from = own.localPosition();
        // Capturing this holds because the callback lives in this component and Running does not
        // copy it into a clone.
        running_.backToStart = [this, from] { transform().setLocalPosition(from); };
        return tweenLocalPosition(own, relative ? from + endValue : endValue, duration);
    }
    case TweenAnimationKind::Move: {
        const Vector3 from = own.position();
        running_.backToStart = [this, from] { transform().setPosition(from); };
        return tweenPosition(own, relative ? from + endValue : endValue, duration);
    }
    case TweenAnimationKind::LocalRotate: {
        const Quaternion from = own.localRotation();
        running_.backToStart = [this, from] { transform().setLocalRotation(from); };
        const Quaternion by = rotationFromEuler(endValue);
        // The order matters: from * by turns about the object's own axes, while by * from in the
        // Rotate case turns about the world's.
        return tweenLocalRotation(own, relative ? from * by : by, duration);
    }
    case TweenAnimationKind::Rotate: {
        const Quaternion from = own.rotation();
        running_.backToStart = [this, from] { transform().setRotation(from); };
        const Quaternion by = rotationFromEuler(endValue);
        return tweenRotation(own, relative ? by * from : by, duration);
    }
    case TweenAnimationKind::Scale: {
        const Vector3 from = own.localScale();
        running_.backToStart = [this, from] { transform().setLocalScale(from); };
        return tweenLocalScale(own, relative ? from + endValue : endValue, duration);
    }
    case TweenAnimationKind::AnchoredPosition:
        if (auto* rect = gameObject().getComponent<RectTransform>()) {
            const Vector2 from = rect->anchoredPosition;
            // The rect is held weakly, as the callback may outlive that component.
            running_.backToStart = [target = Weak<RectTransform>(rect), from] {
                if (target) {
                    target->anchoredPosition = from;
                }
            };
            return tweenAnchoredPosition(*rect, relative ? from + end2 : end2, duration);
        }
        break;
    case TweenAnimationKind::Fade:
        // The canvas group wins when the object has both, and the graphic is then left alone.
        if (auto* group = gameObject().getComponent<CanvasGroup>()) {
            const float from = group->alpha;
            running_.backToStart = [target = Weak<CanvasGroup>(group), from] {
                if (target) {
                    target->alpha = from;
                }
            };
            return tweenAlpha(*group, relative ? from + endValue.x : endValue.x, duration);
        }
        if (auto* graphic = gameObject().getComponent<Graphic>()) {
            const float from = graphic->color.a;
            running_.backToStart = [target = Weak<Graphic>(graphic), from] {
                if (target) {
                    target->color.a = from;
                }
            };
            return tweenAlpha(*graphic, relative ? from + endValue.x : endValue.x, duration);
        }
        break;
    }
    // Nothing to animate: the old callback is dropped so that rewind() cannot restore values of
    // another kind, and the empty handle makes the setters in play() do nothing.
    running_.backToStart = nullptr;
    return {};
}

namespace {

// Counts matches, not changes: an animation that was already playing or paused is included.
template <typename Action>
int forEachWithId(GameObject& root, std::string_view id, Action action) {
    int count = 0;
    for (TweenAnimation* animation : root.getComponentsInChildren<TweenAnimation>(true)) {
        if (animation->id == id) {
            action(*animation);
            ++count;
        }
    }
    return count;
}

} // namespace

int playTweenAnimations(GameObject& root, std::string_view id) {
    return forEachWithId(root, id, [](TweenAnimation& a) { a.play(); });
}

int pauseTweenAnimations(GameObject& root, std::string_view id) {
    return forEachWithId(root, id, [](TweenAnimation& a) { a.pause(); });
}

} // namespace engine
