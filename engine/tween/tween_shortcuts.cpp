/*
 * Builds ready-made tweens for transforms, UI components and cameras. Most go through tweenOf(),
 * which wraps a getter and a setter around a weak reference to the owner, registers them with the
 * engine's tween runner and sets the owner's existence as the tween's target check. Transform
 * tweens track the game object, and look-at tweens go through tweenFacing(), whose end is worked
 * out anew at each update. The start is read when the tween begins to move, so changes made during
 * a delay count.
 */
#include "engine/tween/tween_shortcuts.h"

#include "engine/camera/camera.h"
#include "engine/camera/orbit_rig.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <optional>
#include <utility>

namespace engine {
namespace {

// A tween of one value of a component (or of an object's transform) that stops once its owner is gone.
template <typename T, typename Owner, typename Get, typename Set>
Tween tweenOf(Owner& owner, Get get, Set set, T end, double duration) {
    const Weak<Owner> weak(owner);
    // The getter and setter dereference the weak reference unchecked. They rely on the target
    // check set below, which TweenState asks before it moves or finishes a tween; without it they
    // would run on an owner that is gone.
    auto getter = [weak, get] { return get(*weak.get()); };
    auto setter = [weak, set](const T& value) { set(*weak.get(), value); };
    return owner.engine().tweens().template to<T>(getter, setter, end, duration).setTarget([weak] {
        return static_cast<bool>(weak);
    });
}

// Reaches the transform through its game object on each call, so it is the object's lifetime that
// ends the tween.
template <typename T, typename Get, typename Set>
Tween tweenOfTransform(Transform& transform, Get get, Set set, T end, double duration) {
    auto onObject = [get](GameObject& object) { return get(object.transform()); };
    auto setOnObject = [set](GameObject& object, const T& value) { set(object.transform(), value); };
    return tweenOf<T>(transform.gameObject(), onObject, setOnObject, end, duration);
}

// Turns an object towards a point that may move. The end rotation is asked for at every update and
// uses the object's own position at that time, so movement of either side is followed.
Tween tweenFacing(Transform& transform, std::function<std::optional<Vector3>()> targetPosition, double duration,
                  Vector3 up) {
    const Weak<GameObject> self(transform.gameObject());
    auto getter = [self] { return self->transform().rotation(); };
    auto setter = [self](const Quaternion& rotation) { self->transform().setRotation(rotation); };
    auto facing = [self, targetPosition = std::move(targetPosition), up] {
        const Transform& own = self->transform();
        const std::optional<Vector3> target = targetPosition();
        const Vector3 toTarget = target ? *target - own.position() : Vector3{0.0f};
        // With no target, or one closer than 1e-6, there is no direction to look in, so the
        // current rotation serves as the end.
        return glm::length(toTarget) < 1e-6f ? own.rotation() : lookRotation(toTarget, up);
    };
    return transform.gameObject()
        .engine()
        .tweens()
        .toMoving<Quaternion>(getter, setter, facing, duration)
        .setTarget([self] { return static_cast<bool>(self); });
}

} // namespace

// The rightmost factor applies first: the turn about kForward, then kRight, then kUp. Changing the
// order gives another orientation whenever more than one angle is set. Degrees (0, 90, 0) give a
// quarter turn about kUp.
Quaternion rotationFromEuler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    return glm::normalize(glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward));
}

Tween tweenPosition(Transform& transform, Vector3 end, double duration) {
    return tweenOfTransform<Vector3>(
        transform, [](Transform& t) { return t.position(); }, [](Transform& t, const Vector3& v) { t.setPosition(v); },
        end, duration);
}

Tween tweenLocalPosition(Transform& transform, Vector3 end, double duration) {
    return tweenOfTransform<Vector3>(
        transform, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.setLocalPosition(v); }, end, duration);
}

Tween tweenRotation(Transform& transform, Quaternion end, double duration) {
    return tweenOfTransform<Quaternion>(
        transform, [](Transform& t) { return t.rotation(); },
        [](Transform& t, const Quaternion& q) { t.setRotation(q); }, end, duration);
}

// The angles become one orientation before the tween starts, so whole turns are lost: 370 degrees
// ends in the same orientation as 10.
Tween tweenRotation(Transform& transform, Vector3 endEulerDegrees, double duration) {
    return tweenRotation(transform, rotationFromEuler(endEulerDegrees), duration);
}

Tween tweenLocalRotation(Transform& transform, Quaternion end, double duration) {
    return tweenOfTransform<Quaternion>(
        transform, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, const Quaternion& q) { t.setLocalRotation(q); }, end, duration);
}

Tween tweenLocalRotation(Transform& transform, Vector3 endEulerDegrees, double duration) {
    return tweenLocalRotation(transform, rotationFromEuler(endEulerDegrees), duration);
}

Tween tweenLocalScale(Transform& transform, Vector3 end, double duration) {
    return tweenOfTransform<Vector3>(
        transform, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.setLocalScale(v); }, end, duration);
}

Tween tweenLocalScale(Transform& transform, float end, double duration) {
    return tweenLocalScale(transform, Vector3{end}, duration);
}

// Tweens the local scale so that the overall scale arrives at `end`. The parent's scale is read
// once, at this call, so a parent that is scaled later shifts the result.
Tween tweenScale(Transform& transform, Vector3 end, double duration) {
    const Transform* parent = transform.parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3{1.0f};
    // Picks 1 for each parent component that is 0, to avoid dividing by it. An end of (2, 2, 2)
    // under a parent scale of (4, 1, 0) gives a local end of (0.5, 2, 2).
    const Vector3 safe = glm::mix(parentScale, Vector3{1.0f}, glm::equal(parentScale, Vector3{0.0f}));
    return tweenLocalScale(transform, end / safe, duration);
}

// Moves the position() value, not the local one, with `end` in the same space. A jump count below
// 1 is taken as 1 by JumpTween.
Tween tweenJump(Transform& transform, Vector3 end, float height, int jumps, double duration) {
    const Weak<GameObject> self(transform.gameObject());
    auto getter = [self] { return self->transform().position(); };
    auto setter = [self](const Vector3& v) { self->transform().setPosition(v); };
    return transform.gameObject()
        .engine()
        .tweens()
        .jump(getter, setter, end, height, jumps, duration)
        .setTarget([self] { return static_cast<bool>(self); });
}

// Losing the target does not end the tween: it runs out its duration with the object's current
// rotation as the end. Only the loss of the turning object stops it.
Tween tweenLookAt(Transform& transform, Weak<GameObject> target, double duration, Vector3 up) {
    auto position = [target]() -> std::optional<Vector3> {
        if (const GameObject* object = target.get()) {
            return object->transform().position();
        }
        return std::nullopt;
    };
    return tweenFacing(transform, position, duration, up);
}

// The function is called at every update, so it must stay callable for the tween's whole life, and
// anything it captures must live as long. An empty one throws on the first update that moves the
// tween, which the runner logs before ending it.
Tween tweenLookAt(Transform& transform, std::function<Vector3()> targetPosition, double duration, Vector3 up) {
    auto position = [targetPosition = std::move(targetPosition)]() -> std::optional<Vector3> {
        return targetPosition();
    };
    return tweenFacing(transform, position, duration, up);
}

Tween tweenAnchoredPosition(RectTransform& rect, Vector2 end, double duration) {
    return tweenOf<Vector2>(
        rect, [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, const Vector2& v) { r.anchoredPosition = v; }, end, duration);
}

// Writes x alone, so it can run beside tweenAnchoredPositionY() with another ease or duration.
// Running it beside tweenAnchoredPosition() makes both write x, and the one updated later wins.
Tween tweenAnchoredPositionX(RectTransform& rect, float end, double duration) {
    return tweenOf<float>(
        rect, [](RectTransform& r) { return r.anchoredPosition.x; },
        [](RectTransform& r, const float& v) { r.anchoredPosition.x = v; }, end, duration);
}

Tween tweenAnchoredPositionY(RectTransform& rect, float end, double duration) {
    return tweenOf<float>(
        rect, [](RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, const float& v) { r.anchoredPosition.y = v; }, end, duration);
}

Tween tweenSizeDelta(RectTransform& rect, Vector2 end, double duration) {
    return tweenOf<Vector2>(
        rect, [](RectTransform& r) { return r.sizeDelta; }, [](RectTransform& r, const Vector2& v) { r.sizeDelta = v; },
        end, duration);
}

Tween tweenAlpha(CanvasGroup& group, float end, double duration) {
    return tweenOf<float>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, const float& v) { g.alpha = v; }, end,
        duration);
}

// Touches only the alpha, so red, green and blue can be changed elsewhere while it runs.
Tween tweenAlpha(Graphic& graphic, float end, double duration) {
    return tweenOf<float>(
        graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, const float& v) { g.color.a = v; }, end,
        duration);
}

// Writes all four channels, alpha included, so a tweenAlpha() on the same graphic at the same time
// competes with it.
Tween tweenColor(Graphic& graphic, Color end, double duration) {
    return tweenOf<Color>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; }, end, duration);
}

// The number is passed through unconverted, so `end` is in the unit of the camera's fieldOfView.
Tween tweenFieldOfView(Camera& camera, float end, double duration) {
    return tweenOf<float>(
        camera, [](Camera& c) { return c.fieldOfView; }, [](Camera& c, const float& v) { c.fieldOfView = v; }, end,
        duration);
}

} // namespace engine
