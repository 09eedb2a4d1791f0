/*
 * Three small scene props, each working on its own. ItemPlug tweens a plug between two points and
 * hands its body to or from physics when a move ends. ItemThrower holds its body kinematic until
 * Throw launches it, then watches its speed each update and freezes it once it rests.
 * CucCutContact shows an effect on contact.
 */
#include "game/items/item_props.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_view.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/items/grabbable_item.h"
#include "game/tables/game_constants.h"

namespace game {

void ItemPlug::start() {
    if (auto* p = plug.get()) {
        rb_ = p->getComponent<engine::Rigidbody>();
    }
    PlugIn();
}

void ItemPlug::SwitchPlug() {
    // The flag starts out true, so by default the first switch pulls the plug out.
    isPlug = !isPlug;
    if (isPlug) {
        PlugIn();
    } else {
        PlugOut();
    }
}

void ItemPlug::PlugIn() {
    // Two moves must not drive the same plug: a switch halfway through replaces the running move,
    // and the new one starts from where the plug is.
    move_.kill();
    engine::GameObject* p = plug.get();
    engine::GameObject* socket = plugInPoint.get();
    if (!p || !socket) {
        return;
    }
    engine::Weak<ItemPlug> self(this);
    move_ = engine::tweenPosition(p->transform(), socket->transform().position(), MoveSeconds);
    move_.onComplete([self] {
        engine::GameObject* pl = self ? self->plug.get() : nullptr;
        engine::GameObject* in = self ? self->plugInPoint.get() : nullptr;
        if (!pl || !in) {
            return;
        }
        if (auto* body = self->rb_.get()) {
            body->setIsKinematic(true);
        }
        // The tween moved only the position, towards where the socket was at the start. This sets
        // the rotation too, and makes up for a socket that has moved in the meantime.
        pl->transform().setPositionAndRotation(in->transform().position(), in->transform().rotation());
    });
}

void ItemPlug::PlugOut() {
    move_.kill();
    engine::GameObject* p = plug.get();
    engine::GameObject* out = plugOutPoint.get();
    if (!p || !out) {
        return;
    }
    engine::Weak<ItemPlug> self(this);
    move_ = engine::tweenPosition(p->transform(), out->transform().position(), MoveSeconds);
    // The body is released only on arrival, so a seated plug stays kinematic, out of gravity's
    // reach, while it slides out.
    move_.onComplete([self] {
        if (auto* body = self ? self->rb_.get() : nullptr) {
            body->setIsKinematic(false); // falls free from the out point
        }
    });
}

void ItemThrower::awake() {
    if (!rb) {
        rb = gameObject().getComponent<engine::Rigidbody>();
    }
    if (!parentConstraint) {
        parentConstraint = gameObject().getComponent<engine::ParentConstraint>();
    }
    if (auto* body = rb.get()) {
        body->setUseGravity(true);
        // Gravity is switched on either way, but a kinematic body ignores it, so the item hangs in
        // place until thrown or touched.
        if (!isUseGravity) {
            body->setIsKinematic(true);
        }
    }
}

void ItemThrower::Throw() {
    engine::Rigidbody* body = rb.get();
    if (!body) {
        return;
    }
    body->setUseGravity(true);
    body->setIsKinematic(false);
    // An active constraint would keep tying the item to its source instead of letting it fly.
    SetParentConstraintIsActive(false);
    gameObject().setTag(std::string(GrabbableItem::ThrowingTag));
    // The ray through the screen's centre runs along the camera's view.
    engine::Vector3 direction{0.0f, 0.0f, 1.0f};
    if (const engine::Camera* camera = engine::findMainCamera(engine())) {
        direction = camera->transform().forward();
    }
    // Normalizing makes throwForce alone set the strength. As an impulse it is divided by mass: 10
    // on a mass of 2 adds a speed of 5.
    body->addForce(glm::normalize(direction) * throwForce, engine::ForceMode::Impulse);
    flying_ = true;
    flown_ = 0.0;
}

// Once thrown, it holds still where its flight has died out.
void ItemThrower::update() {
    if (!flying_) {
        return;
    }
    flown_ += engine().time().deltaTime;
    engine::Rigidbody* body = rb.get();
    if (!body) {
        flying_ = false;
        return;
    }
    // Slowness in the first 0.1 s does not count as rest, so a body that has yet to pick up speed
    // is not frozen. With updates of 0.03 s, the fourth is the first that can settle it.
    if (flown_ < SettleAfterSeconds || glm::length(body->velocity()) >= RestSpeed) {
        return;
    }
    flying_ = false;
    body->setVelocity(engine::Vector3{0.0f});
    body->setUseGravity(false);
    body->setIsKinematic(true);
    gameObject().setTag(std::string(GrabbableItem::ItemTag));
}

void ItemThrower::SetParentConstraintIsActive(bool active) {
    if (auto* constraint = parentConstraint.get()) {
        constraint->constraintActive = active;
    }
}

void ItemThrower::onTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = rb.get();
    if (!body || !body->isKinematic()) {
        return;
    }
    const engine::GameObject& o = other.gameObject();
    // Frees a held item when the player or a resting item touches it. One still tagged as flying
    // does not match. Since flying_ stays false, update will not freeze it again until the next
    // Throw.
    if (o.compareTag(ObjectTag::PlayerTag) || o.compareTag(GrabbableItem::ItemTag)) {
        body->setIsKinematic(false);
    }
}

// Enabling hides the effect again, so an object that is switched off and on is ready for a new
// first touch.
void CucCutContact::onEnable() {
    if (auto* e = effect.get()) {
        e->setActive(false);
    }
}

void CucCutContact::onCollisionEnter(const engine::Collision&) {
    if (auto* e = effect.get()) {
        e->setActive(true);
    }
    engine::log::error("vao day");
}

} // namespace game
