#pragma once

#include "engine/animation/constraints.h"
#include "engine/physics/collision_listeners.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"

namespace game {

// A plug that slides into its socket and out again. Nothing in the code switches it: a scene wires SwitchPlug to
// whatever should pull it (a trigger, a button).
class ItemPlug : public engine::CloneableComponent<ItemPlug> {
public:
    static constexpr double MoveSeconds = 0.5;

    ItemPlug() = default;
    // A copy starts with no move of its own running.
    ItemPlug(const ItemPlug& other)
        : engine::CloneableComponent<ItemPlug>(other), plug(other.plug), plugInPoint(other.plugInPoint),
          plugOutPoint(other.plugOutPoint), isPlug(other.isPlug) {}

    engine::Weak<engine::GameObject> plug;
    engine::Weak<engine::GameObject> plugInPoint;
    engine::Weak<engine::GameObject> plugOutPoint;
    bool isPlug = true;

    bool IsPlug() const { return isPlug; }
    void SwitchPlug();
    void PlugIn();
    void PlugOut();

protected:
    void start() override;
    void onDestroy() override { move_.kill(); }

private:
    engine::Weak<engine::Rigidbody> rb_;
    engine::Tween move_;
};

// Something thrown from the screen's centre along the camera's view, that settles and holds still where it lands
// (tagged "Item_Throwing" while it flies, "Item" once at rest). Nothing in the code throws it: it is meant for
// scene wiring.
class ItemThrower : public engine::CloneableComponent<ItemThrower>, public engine::ITriggerListener {
public:
    static constexpr double SettleAfterSeconds = 0.1;
    static constexpr float RestSpeed = 0.01f;

    float throwForce = 10.0f;
    engine::Weak<engine::Rigidbody> rb;
    engine::Weak<engine::ParentConstraint> parentConstraint;
    bool isUseGravity = false;

    void Throw();
    void SetParentConstraintIsActive(bool active);
    bool IsFlying() const { return flying_; }

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void awake() override;
    void update() override;

private:
    bool flying_ = false;
    double flown_ = 0.0;
};

// Switches an effect on at the first touch of anything.
class CucCutContact : public engine::CloneableComponent<CucCutContact>, public engine::ICollisionListener {
public:
    engine::Weak<engine::GameObject> effect;

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onEnable() override;
};

} // namespace game
