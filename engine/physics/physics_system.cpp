/*
 * Keeps scene components and the physics world in step. Components register here and receive their
 * ids; from then on one phase hook pushes changes, steps the world and writes dynamic bodies back,
 * and a second hook turns contact events into listener calls. lastPose_ and pushedPose_ remember
 * what the world already knows, so that only differences are sent, and byId_ leads from the ids in
 * events and query results back to components. Bodies come before colliders, wheels and joints,
 * both when pushing and when adding, because the others look up a body's id or rest on its pose.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_listeners.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

namespace {

Pose worldPose(const Transform& t) {
    return Pose{t.position(), t.rotation(), t.lossyScale()};
}

// Exact comparison, with no tolerance: the smallest move counts as a change, so a remembered pose
// must hold the very values that worldPose would read again.
bool samePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

} // namespace

// The nearest body in the world on the collider's object or its parents, if the collider may ride on one.
Rigidbody* PhysicsSystem::nearestBody(const Collider& collider) {
    if (!collider.attachable()) {
        return nullptr;
    }
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        for (Rigidbody* body : o->getComponents<Rigidbody>()) {
            // A body that is not in the world is passed over and the climb goes on, so a collider
            // can end up on a body further up.
            if (body->id() != kNoId) {
                return body;
            }
        }
    }
    return nullptr;
}

namespace {

// The object's pose in the frame of an ancestor, from the local poses alone, so that it does not drift as the
// ancestor moves.
Pose poseInAncestor(const GameObject& object, const GameObject& ancestor) {
    Pose pose;
    pose.scale = object.transform().lossyScale();
    for (const GameObject* o = &object; o && o != &ancestor; o = o->parent()) {
        const Transform& t = o->transform();
        // Works outwards one parent at a time: scale, rotate, then shift by the local pose. For a
        // child at (1, 0, 0) directly under an ancestor of scale 2, the loop gives (1, 0, 0) and
        // the last scaling (2, 0, 0). When object and ancestor are the same the loop does not run
        // and the position stays zero.
        pose.position = t.localPosition() + t.localRotation() * (t.localScale() * pose.position);
        pose.rotation = t.localRotation() * pose.rotation;
    }
    pose.position *= ancestor.transform().lossyScale(); // bodies carry no scale
    return pose;
}

template <typename T>
void eraseFrom(std::vector<T*>& list, T* item) {
    // Keeps the order of the remaining items and changes nothing when the item is not in the list.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Listeners on the collider's object and on its body's object. Each is kept as its component, weakly, so that a
// callback may destroy the others; the listener pointer is used only while that component lives.
template <typename Listener>
struct HeardBy {
    Weak<Component> component;
    Listener* listener;
};

template <typename Listener>
std::vector<HeardBy<Listener>> listenersOf(const Collider& collider) {
    // The whole list is gathered before the first callback runs, so callbacks may add or remove
    // components without upsetting this walk.
    std::vector<HeardBy<Listener>> out;
    auto collect = [&out](const GameObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.component(i);
            if (component.destroyRequested()) {
                continue;
            }
            if (Listener* listener = GameObject::as<Listener>(component)) {
                out.push_back({Weak<Component>(component), listener});
            }
        }
    };
    collect(collider.gameObject());
    // When the body sits on the collider's own object, a second pass would list the same listeners
    // twice.
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != &collider.gameObject()) {
        collect(body->gameObject());
    }
    return out;
}

// Asked again right before each call, because an earlier callback in the same round may have
// destroyed or deactivated this listener's object.
bool canHear(const Component* c) {
    return c && !c->destroyRequested() && !c->gameObject().destroyRequested() && c->gameObject().activeInHierarchy();
}

template <typename Listener, typename Call>
void notify(const Collider& self, const Call& call) {
    for (const HeardBy<Listener>& heard : listenersOf<Listener>(self)) {
        if (!canHear(heard.component.get())) {
            continue;
        }
        // An exception from one listener is logged and goes no further, so the remaining listeners
        // and events still get their turn.
        try {
            call(*heard.listener);
        } catch (...) {
            log::currentException();
        }
    }
}

void notifyTrigger(const Collider& self, Weak<Collider> other, ContactEventType type) {
    notify<ITriggerListener>(self, [&](ITriggerListener& listener) {
        // Looked up anew for each listener: once a callback has destroyed the other collider, the
        // rest are not called with it.
        Collider* o = other.get();
        if (!o) {
            return;
        }
        if (type == ContactEventType::TriggerEnter) {
            listener.onTriggerEnter(*o);
        } else if (type == ContactEventType::TriggerStay) {
            listener.onTriggerStay(*o);
        } else {
            listener.onTriggerExit(*o);
        }
    });
}

void notifyCollision(const Collider& self, Weak<Collider> other, Vector3 relativeVelocity, ContactEventType type) {
    notify<ICollisionListener>(self, [&](ICollisionListener& listener) {
        Collider* o = other.get();
        if (!o) {
            return;
        }
        Collision collision{o, o->attachedRigidbody(), relativeVelocity};
        if (type == ContactEventType::CollisionEnter) {
            listener.onCollisionEnter(collision);
        } else {
            listener.onCollisionExit(collision);
        }
    });
}

} // namespace

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

Rigidbody* ColliderHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), world_(static_cast<float>(engine.time().fixedDeltaTime)) {
    // The order matters: the step has to see the poses set by game code, and the write-back has to
    // read the result of that step.
    stepHook_ = engine.addPhaseHook(FramePhase::PhysicsStep, [this] {
        pushToWorld();
        world_.step();
        writeBack();
    });
    eventsHook_ = engine.addPhaseHook(FramePhase::PhysicsEvents, [this] { deliverEvents(); });
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::of(Engine& engine) {
    return engine.extension<PhysicsSystem>();
}

Collider* PhysicsSystem::collider(ColliderId id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

void PhysicsSystem::addBody(Rigidbody& body) {
    BodyDesc desc;
    desc.pose = worldPose(body.transform());
    desc.mass = body.mass_;
    desc.isKinematic = body.isKinematic_;
    desc.useGravity = body.useGravity_;
    desc.continuousCollision = body.detection_ == CollisionDetectionMode::Continuous;
    desc.neverSleeps = body.neverSleeps_;
    // The id must be set before the refreshes below, since nearestBody and bodyAbove only accept
    // bodies that have one.
    body.id_ = world_.createBody(desc);
    body.lastPose_ = desc.pose;
    body.system_ = this;
    bodies_.push_back(&body);
    // Colliders already in the world may have been static or on a body further up; those for which
    // this body is now the nearest move over to it.
    for (Collider* c : body.gameObject().getComponentsInChildren<Collider>()) {
        if (c->id() != kNoId) {
            refreshCollider(*c);
        }
    }
    if (body.centerOfMass_) {
        world_.setCenterOfMass(body.id_, *body.centerOfMass_);
    }
    for (WheelCollider* w : wheels_) {
        refreshWheel(*w);
    }
}

// Takes the body out and hands its colliders and wheels to the next body above, or leaves them
// without one. Joints are not touched here: refreshJoint notices the changed id at the next push.
void PhysicsSystem::removeBody(Rigidbody& body) {
    // Cleared first, so that the searches during the refreshes below no longer find this body.
    const BodyId id = std::exchange(body.id_, kNoId);
    eraseFrom(bodies_, &body);
    for (WheelCollider* w : wheels_) {
        if (w->body_ == &body) {
            w->body_ = nullptr;
            w->id_ = kNoId; // the world drops the body's wheels with it
        }
    }
    world_.destroyBody(id);
    for (Collider* c : colliders_) {
        if (c->body_ == &body) {
            refreshCollider(*c);
        }
    }
    for (WheelCollider* w : wheels_) {
        refreshWheel(*w);
    }
    body.system_ = nullptr;
}

void PhysicsSystem::addCollider(Collider& collider) {
    ColliderDesc desc;
    desc.shape = collider.shape();
    desc.center = collider.center_;
    desc.isTrigger = collider.isTrigger_;
    desc.layer = collider.layer();
    desc.material = collider.material_;
    Rigidbody* body = nearestBody(collider);
    desc.body = body ? body->id() : kNoId;
    // The frame depends on the attachment, and refreshCollider makes the same choice, so
    // pushedPose_ is compared with a pose in the same frame.
    desc.pose = body ? poseInAncestor(collider.gameObject(), body->gameObject()) : worldPose(collider.transform());
    desc.userData = &collider;
    collider.id_ = world_.createCollider(desc);
    collider.body_ = body;
    collider.pushedPose_ = desc.pose;
    collider.pushedLayer_ = desc.layer;
    collider.system_ = this;
    colliders_.push_back(&collider);
    byId_[collider.id_] = &collider;
}

void PhysicsSystem::removeCollider(Collider& collider) {
    const ColliderId id = std::exchange(collider.id_, kNoId);
    eraseFrom(colliders_, &collider);
    world_.destroyCollider(id);
    // Its trigger contacts end now, while the collider is still there to be named in the exits.
    deliver(world_.takeEvents());
    // The entry has to last until the events are out, as deliver skips an event when either id
    // finds no collider.
    byId_.erase(id);
    collider.body_ = nullptr;
    collider.system_ = nullptr;
}

void PhysicsSystem::refreshCollider(Collider& collider) {
    Rigidbody* body = nearestBody(collider);
    const Pose pose =
        body ? poseInAncestor(collider.gameObject(), body->gameObject()) : worldPose(collider.transform());
    // A new body also means a new frame for the pose, so both are sent together. With the same
    // body the pose is relative to it: a collider that merely rides along keeps an equal pose and
    // nothing is sent.
    if (body != collider.body_) {
        world_.setAttachedBody(collider.id_, body ? body->id() : kNoId, pose);
        collider.body_ = body;
        collider.pushedPose_ = pose;
    } else if (!samePose(pose, collider.pushedPose_)) {
        world_.setColliderPose(collider.id_, pose);
        collider.pushedPose_ = pose;
    }
    if (collider.layer() != collider.pushedLayer_) {
        collider.pushedLayer_ = collider.layer();
        world_.setLayer(collider.id_, collider.pushedLayer_);
    }
}

void PhysicsSystem::pushToWorld() {
    for (Rigidbody* body : bodies_) {
        const Pose pose = worldPose(body->transform());
        // After writeBack a dynamic body's pose equals lastPose_, so a difference here means that
        // something else has moved the object since.
        if (!samePose(pose, body->lastPose_)) {
            world_.setBodyPose(body->id_, pose); // a kinematic body travels there; a dynamic one is teleported
            body->lastPose_ = pose;
        }
    }
    for (Collider* c : colliders_) {
        refreshCollider(*c);
    }
    for (WheelCollider* w : wheels_) {
        refreshWheel(*w);
    }
    // Joints come last because a new one holds its bodies where they stand, which must be the
    // poses pushed above.
    for (Joint* j : joints_) {
        refreshJoint(*j);
    }
}

void PhysicsSystem::addJoint(Joint& joint) {
    joint.system_ = this;
    joints_.push_back(&joint);
}

void PhysicsSystem::removeJoint(Joint& joint) {
    world_.destroyJoint(joint.id_);
    joint.id_ = kNoId;
    joint.system_ = nullptr;
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

// Makes the joint once both bodies are in the world, and again when either body was made anew.
void PhysicsSystem::refreshJoint(Joint& joint) {
    const Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
    const BodyId body = own && own->isActiveAndEnabled() ? own->id_ : kNoId;
    const Rigidbody* other = joint.connectedRigidbody();
    const BodyId connected = other && other->isActiveAndEnabled() ? other->id_ : kNoId;
    // No other body means a joint to the world, which is ready at once. Another body that is not
    // in the world yet makes the joint wait instead of being pinned to the world.
    const bool ready = body != kNoId && (other == nullptr || connected != kNoId);
    // Body ids are never reused, so a body removed and added again between two steps shows up here
    // as a different id and the joint is remade.
    if (joint.id_ != kNoId && world_.hasJoint(joint.id_) && ready && joint.body_ == body &&
        joint.connected_ == connected) {
        return;
    }
    world_.destroyJoint(joint.id_);
    joint.id_ = ready ? joint.create(world_, body, connected) : kNoId;
    joint.body_ = body;
    joint.connected_ = connected;
}

void PhysicsSystem::writeBack() {
    for (Rigidbody* body : bodies_) {
        // A kinematic body is led by its object, so its pose only goes towards the world.
        if (body->isKinematic_) {
            continue;
        }
        const Pose pose = world_.bodyPose(body->id_);
        Transform& t = body->transform();
        t.setPositionAndRotation(pose.position, pose.rotation);
        // Read back from the transform, not copied from pose: going through a parent can change
        // the last digits, and the exact comparison in pushToWorld would then teleport the body at
        // the next step.
        body->lastPose_ = worldPose(t);
    }
}

void PhysicsSystem::deliverEvents() {
    deliver(world_.takeEvents());
}

void PhysicsSystem::deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        // Held weakly because the callbacks for one side may destroy either collider; both are
        // checked again before the other side is told.
        Weak<Collider> first = collider(e.first);
        Weak<Collider> second = collider(e.second);
        if (!first || !second) {
            continue;
        }
        if (e.type == ContactEventType::CollisionEnter || e.type == ContactEventType::CollisionExit) {
            notifyCollision(*first, second, e.relativeVelocity, e.type);
            if (first && second) {
                // Negated so that each side hears the other's velocity minus its own. With first
                // moving at 3 along an axis and second at rest, first hears -3 and second hears 3.
                notifyCollision(*second, first, -e.relativeVelocity, e.type);
            }
        } else {
            notifyTrigger(*first, second, e.type);
            if (first && second) {
                notifyTrigger(*second, first, e.type);
            }
        }
    }
}

std::optional<ColliderHit> PhysicsSystem::raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                  QueryTriggers triggers) const {
    const auto hit = world_.raycast(origin, direction, maxDistance, mask, triggers);
    // A hit whose id has no component counts as no hit; the ray is not continued to look for one
    // behind it.
    if (!hit || !collider(hit->collider)) {
        return std::nullopt;
    }
    return ColliderHit{hit->point, hit->normal, hit->distance, collider(hit->collider)};
}

std::optional<ColliderHit> PhysicsSystem::linecast(Vector3 start, Vector3 end, LayerMask mask,
                                                   QueryTriggers triggers) const {
    const auto hit = world_.linecast(start, end, mask, triggers);
    if (!hit || !collider(hit->collider)) {
        return std::nullopt;
    }
    return ColliderHit{hit->point, hit->normal, hit->distance, collider(hit->collider)};
}

void PhysicsSystem::overlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, LayerMask mask,
                                  QueryTriggers triggers) const {
    results.clear();
    for (ColliderId id : world_.overlapSphere(center, radius, mask, triggers)) {
        if (Collider* c = collider(id)) {
            results.push_back(c);
        }
    }
}

std::size_t PhysicsSystem::overlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask,
                                         QueryTriggers triggers) const {
    // The scratch list only grows, so calls stop allocating once it has reached the largest buffer
    // size. It is shared by const calls, which therefore must not overlap in time.
    idScratch_.resize(std::max(idScratch_.size(), results.size()));
    const std::size_t found =
        world_.overlapSphere(center, radius, std::span(idScratch_.data(), results.size()), mask, triggers);
    std::size_t written = 0;
    for (std::size_t i = 0; i < found; ++i) {
        if (Collider* c = collider(idScratch_[i])) {
            // Ids without a component leave no gaps: with three found and the second unknown,
            // slots 0 and 1 are filled and 2 is returned.
            results[written++] = c;
        }
    }
    return written;
}

} // namespace engine
