/*
 * Switches an item between paw and world, and turns its flight into hits and alerts. Waking
 * collects the parts through Reset, and enabling clears the state of an earlier use. GetGrab makes
 * the body kinematic with its colliders off; GetThrow and GetDrop undo that. Collisions count only
 * while isBeingThrow is set, which GetThrow does and the first contact with something other than
 * the player ends. The alreadyHit and alreadyAlert flags are cleared by a grab, not by a throw, so
 * they limit the effects per grab.
 */
#include "game/items/grabbable_item.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_system.h"
#include "engine/tasks/timed_call.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/bot_listener_action.h"
#include "game/progress/quest_service.h"
#include "game/tables/game_constants.h"

namespace game {
namespace {

// Looks at direct children only; the first with the name wins, and null means the optional part is
// absent.
engine::GameObject* childNamed(const engine::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.child(i);
        if (child.name() == name) {
            return &child;
        }
    }
    return nullptr;
}

template <typename Marker>
engine::GameObject& pawMarker(engine::GameObject& item, const char* name) {
    // Searching by marker type, not by name, lets a second Reset find the marker made by the first
    // instead of adding another.
    if (auto* marker = item.getComponentInChildren<Marker>(true)) {
        return marker->gameObject();
    }
    engine::GameObject& made = item.engine().createObject(name, &item);
    made.addComponent<Marker>();
    return made;
}

} // namespace

void GrabbableItem::Reset() {
    engine::GameObject& self = gameObject();
    if (unitName.empty()) {
        unitName = self.name();
    }
    rb = self.getComponent<engine::Rigidbody>();
    colliders.clear();
    for (auto* c : self.getComponentsInChildren<engine::Collider>(true)) {
        colliders.emplace_back(c);
    }
    meshRenderer.clear();
    for (auto* r : self.getComponentsInChildren<engine::MeshRenderer>(true)) {
        meshRenderer.emplace_back(r);
    }
    ItemVFX = childNamed(self, "ItemVFX");
    ArrowHint = childNamed(self, "ArrowHint");
    IKLeftHandPos = &pawMarker<LeftHandIK>(self, "IKLeftHand");
    IKRightHandPos = &pawMarker<RightHandIK>(self, "IKRightHand");
}

void GrabbableItem::setCollidersEnabled(bool enabled) const {
    for (const auto& c : colliders) {
        if (auto* collider = c.get()) {
            collider->setEnabled(enabled);
        }
    }
}

void GrabbableItem::setEffect(bool on) const {
    if (auto* vfx = ItemVFX.get()) {
        vfx->setActive(on);
    }
}

void GrabbableItem::onEnable() {
    for (const auto& c : colliders) {
        if (auto* collider = c.get()) {
            collider->setEnabled(true);
            collider->setIsTrigger(false);
        }
    }
    // A pooled item comes back through here, so the thrower, flags and kinematic body of its last
    // use must not survive. Nothing else in this class clears gotGrabbed.
    thrower.reset();
    gotGrabbed = isBeingThrow = alreadyHit = alreadyAlert = false;
    if (auto* body = rb.get()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
    }
    canGrab = true;
    HideHint();
    setEffect(false);
}

void GrabbableItem::start() {
    if (signalBus) {
        subscribed_ = signalBus->TrySubscribe<&GrabbableItem::OnFoodOrdered>(this);
    }
}

// Pooled items keep their subscription while in the pool; one destroyed before the world's scope must go.
void GrabbableItem::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&GrabbableItem::OnFoodOrdered>(this);
    }
}

void GrabbableItem::GetGrab() {
    if (auto* body = rb.get()) {
        body->setIsKinematic(true);
    }
    alreadyHit = alreadyAlert = false;
    gotGrabbed = true;
    setCollidersEnabled(false);
    if (signalBus) {
        signalBus->Fire(RemoveCachedMesh{colliders});
    }
    setEffect(true);
    HideHint();
    if (quest) {
        quest->PickUpAnyItem(ItemType());
    }
}

void GrabbableItem::GetThrow(engine::Vector3 direction, float force, engine::ForceMode mode, engine::GameObject* by) {
    setCollidersEnabled(true);
    thrower = by;
    isBeingThrow = true;
    engine::Rigidbody* body = rb.get();
    // Has to come before addForce below, since a kinematic body does not respond to forces.
    if (body) {
        body->setIsKinematic(false);
    }
    // A timer still running from an earlier throw would put out this throw's glow too soon.
    effectOff_.stop();
    engine::Weak<GrabbableItem> self(this);
    effectOff_ = engine::invokeAfter(*this, DelayDisable, [self] {
        if (self) {
            self->setEffect(false);
        }
    });
    if (body) {
        body->addForce(direction * force, mode);
    }
    if (ItemType() == ItemType::Food && quest) {
        quest->ThrowAnyFood();
    }
}

void GrabbableItem::GetDrop() {
    setCollidersEnabled(true);
    // With the flag down, a dropped item neither hits nor alerts when it lands.
    isBeingThrow = false;
    if (auto* body = rb.get()) {
        body->setIsKinematic(false);
    }
    setEffect(false);
}

void GrabbableItem::ShowHint() {
    if (auto* hint = ArrowHint.get()) {
        hint->setActive(true);
    }
}

void GrabbableItem::HideHint() {
    if (auto* hint = ArrowHint.get()) {
        hint->setActive(false);
    }
}

void GrabbableItem::onCollisionEnter(const engine::Collision& collision) {
    if (!isBeingThrow) {
        return;
    }
    // HitNPC goes first because it sets alreadyAlert: an item that strikes a character raises no
    // alert around it.
    HitNPC(collision);
    AlertNPC();
    // Brushing the player does not end the flight, so the item can still hit a character
    // afterwards.
    if (!collision.gameObject().compareTag(ObjectTag::PlayerTag)) {
        isBeingThrow = false;
    }
}

void GrabbableItem::HitNPC(const engine::Collision& collision) {
    auto* listener = collision.gameObject().getComponentInParent<BotListenerAction>();
    if (!listener) {
        return;
    }
    alreadyAlert = true;
    // The item's own speed going into the contact: the relative velocity is the other's minus the item's.
    engine::Vector3 velocity = -collision.relativeVelocity;
    // Along one axis, with the item at 3 and the other body at 1, the relative velocity is -2;
    // negated and with 1 added it gives 3 again. Something without a rigidbody adds nothing.
    if (collision.rigidbody) {
        velocity += collision.rigidbody->velocity();
    }
    engine::GameObject* by = thrower.get();
    // The limit is a squared speed, so no root is needed: 0.8 gives 0.64 and hits, 0.7 gives 0.49
    // and does not. Without a living thrower there is no hit.
    if (by && !alreadyHit && glm::dot(velocity, velocity) > HitSqrSpeed) {
        listener->GetHit(by, this, nullptr);
        alreadyHit = true;
    }
}

void GrabbableItem::AlertNPC() {
    if (alreadyAlert) {
        return;
    }
    std::vector<engine::Collider*> found;
    engine::PhysicsSystem::of(engine()).overlapSphere(transform().position(), AlertRadius, found,
                                                      engine::layerMask({"NPC"}));
    // The flag is tested only on entry, so the loop reaches everyone in the sphere, once for each
    // of their colliders found. If nobody is found it stays false.
    for (engine::Collider* c : found) {
        if (auto* alert = c->gameObject().getComponentInParent<IAlert>()) {
            alert->Alert(transform());
            alreadyAlert = true;
        }
    }
}

} // namespace game
