/*
 * Moves the camera between the player view and a decorating view with three tweens running side by
 * side, for field of view, position and rotation. EnterDecorMode saves the pose to return to,
 * calls ActiveAllCam(false) on the switcher and heads for the signal's position. ExitDecorMode
 * goes back to the saved pose and calls ActiveAllCam(true) only when the turn completes. Both kill
 * the running tweens first, so that two never drive the same value.
 */
#include "game/player/camera/player_camera.h"

#include "engine/camera/orbit_rig.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "game/player/camera/switch_camera_control.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void PlayerCamera::start() {
    isFocusPlayer = true;
    // A camera assigned beforehand is kept; otherwise the one on this object is used.
    if (!cam) {
        cam = gameObject().getComponent<engine::Camera>();
    }
    if (signalBus) {
        subscribed_ = signalBus->TrySubscribe<&PlayerCamera::EnterDecorMode>(this);
        signalBus->TrySubscribe<&PlayerCamera::ExitDecorMode>(this);
    }
}

void PlayerCamera::onDestroy() {
    killTweens();
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&PlayerCamera::EnterDecorMode>(this);
        signalBus->TryUnsubscribe<&PlayerCamera::ExitDecorMode>(this);
    }
}

engine::Camera* PlayerCamera::lens() const {
    return cam.get();
}

void PlayerCamera::killTweens() {
    fovTween_.kill();
    moveTween_.kill();
    turnTween_.kill();
}

namespace {

// The tween reads and writes through a weak reference, and its target check reports whether the
// camera still exists, so the callbacks never touch a destroyed one.
engine::Tween fovTo(engine::Engine& engine, engine::Weak<engine::Camera> camera, float fov, double seconds) {
    return engine.tweens()
        .to<float>([camera] { return camera ? camera->fieldOfView : 0.0f; },
                   [camera](const float& v) {
                       if (camera) {
                           camera->fieldOfView = v;
                       }
                   },
                   fov, seconds)
        .setTarget([camera] { return static_cast<bool>(camera); });
}

engine::Tween moveTo(engine::Engine& engine, engine::Weak<engine::GameObject> object, engine::Vector3 to,
                     double seconds) {
    return engine.tweens()
        .to<engine::Vector3>([object] { return object ? object->transform().position() : engine::Vector3{}; },
                             [object](const engine::Vector3& p) {
                                 if (object) {
                                     object->transform().setPosition(p);
                                 }
                             },
                             to, seconds)
        .setTarget([object] { return static_cast<bool>(object); });
}

} // namespace

void PlayerCamera::EnterDecorMode(const ChooseDecorSignal& signal) {
    engine::Weak<engine::GameObject> self(&gameObject());
    // The pose is saved only when coming from the player view. Choosing a second decoration while
    // already in the decorating view would otherwise store that view as the place to return to.
    if (isFocusPlayer) {
        originPos = transform().position();
        originEuler = glm::degrees(glm::eulerAngles(transform().rotation()));
    }
    isFocusPlayer = false;
    if (auto* switcher = switchCameraControl.get()) {
        switcher->ActiveAllCam(false);
    }
    killTweens();
    fovTween_ = fovTo(engine(), cam, decorFOV, kMoveSeconds);
    moveTween_ = moveTo(engine(), self, signal.Pos, kMoveSeconds);
    // A look-at that follows its target while it moves: each step turns from the start toward where it is now.
    const engine::Quaternion from = transform().rotation();
    engine::Weak<engine::Transform> target = signal.LookAtTransform;
    turnTween_ = engine()
                     .tweens()
                     .fromTo(0.0f, 1.0f, kMoveSeconds,
                             [self, from, target](const float& t) {
                                 // The camera and the look-at target can each disappear during the
                                 // move; the rotation then stays as it is.
                                 if (!self || !target) {
                                     return;
                                 }
                                 engine::Transform& eye = self->transform();
                                 // The direction is worked out anew at each step because the move
                                 // tween is shifting the camera too. Blending from the fixed
                                 // starting rotation means that at t = 0.5 the view is halfway
                                 // round, and at t = 1 it faces the target exactly.
                                 const engine::Quaternion to =
                                     engine::lookRotation(target->position() - eye.position());
                                 eye.setRotation(glm::slerp(from, to, t));
                             })
                     .setTarget([self] { return static_cast<bool>(self); });
}

void PlayerCamera::ExitDecorMode(const game::ExitDecorMode&) {
    engine::Weak<engine::GameObject> self(&gameObject());
    killTweens();
    fovTween_ = fovTo(engine(), cam, kPlayerFOV, kMoveSeconds);
    isFocusPlayer = true;
    moveTween_ = moveTo(engine(), self, originPos, kMoveSeconds);
    const engine::Quaternion from = transform().rotation();
    // The angles were saved in degrees, while glm builds a quaternion from radians: 90 becomes
    // about 1.571. Here the end rotation is fixed, so it is computed once, before the tween
    // starts.
    const engine::Quaternion to = engine::Quaternion(glm::radians(originEuler));
    // The completion callback runs after this method has returned, so it holds the switcher weakly
    // and skips the call if it is gone.
    engine::Weak<game::SwitchCameraControl> switcher = switchCameraControl;
    turnTween_ = engine()
                     .tweens()
                     .fromTo(0.0f, 1.0f, kMoveSeconds,
                             [self, from, to](const float& t) {
                                 if (self) {
                                     self->transform().setRotation(glm::slerp(from, to, t));
                                 }
                             })
                     .setTarget([self] { return static_cast<bool>(self); })
                     .onComplete([switcher] {
                         if (auto* s = switcher.get()) {
                             s->ActiveAllCam(true);
                         }
                     });
}

} // namespace game
