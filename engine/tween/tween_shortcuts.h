#pragma once

#include "engine/core/math.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"

#include <functional>

namespace engine {

class Camera;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

// Tweens of the usual component values, from their value when the tween starts moving (after its delay) to the
// end value, on the object's engine's TweenRunner. Each stops quietly when its object or component is destroyed.
// Rotations take the shorter way round; Euler angles are in degrees, applied z, then x, then y.

// A rotation from Euler angles in degrees.
Quaternion rotationFromEuler(const Vector3& degrees);

Tween tweenPosition(Transform& transform, Vector3 end, double duration);
Tween tweenLocalPosition(Transform& transform, Vector3 end, double duration);
Tween tweenRotation(Transform& transform, Quaternion end, double duration);
Tween tweenRotation(Transform& transform, Vector3 endEulerDegrees, double duration);
Tween tweenLocalRotation(Transform& transform, Quaternion end, double duration);
Tween tweenLocalRotation(Transform& transform, Vector3 endEulerDegrees, double duration);
Tween tweenLocalScale(Transform& transform, Vector3 end, double duration);
Tween tweenLocalScale(Transform& transform, float end, double duration);
// World scale through the parent's: the local scale that gives it (parents without rotation or shear).
Tween tweenScale(Transform& transform, Vector3 end, double duration);

// Hops to the world point: `jumps` arcs `height` high on the straight way.
Tween tweenJump(Transform& transform, Vector3 end, float height, int jumps, double duration);
// Turns to face a target that may move meanwhile: its position is read at every update, and the last update
// faces exactly where it is then. A target gone before the end leaves the rotation where it is.
Tween tweenLookAt(Transform& transform, Weak<GameObject> target, double duration, Vector3 up = kUp);
Tween tweenLookAt(Transform& transform, std::function<Vector3()> targetPosition, double duration, Vector3 up = kUp);

Tween tweenAnchoredPosition(RectTransform& rect, Vector2 end, double duration);
Tween tweenAnchoredPositionX(RectTransform& rect, float end, double duration);
Tween tweenAnchoredPositionY(RectTransform& rect, float end, double duration);
Tween tweenSizeDelta(RectTransform& rect, Vector2 end, double duration);

Tween tweenAlpha(CanvasGroup& group, float end, double duration);
// The alpha of an image's (or any graphic's) colour.
Tween tweenAlpha(Graphic& graphic, float end, double duration);
Tween tweenColor(Graphic& graphic, Color end, double duration);

Tween tweenFieldOfView(Camera& camera, float end, double duration);

} // namespace engine
