#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"

namespace engine {

class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;

// A joint between the Rigidbody on this object and another body: `connectedBody` when set, else the nearest
// Rigidbody on a parent object (so a ragdoll's bone joins the bone above it, also in copies of a template), else
// the world. `anchor` and `axis` are in this object's frame. The joint is made at the next physics step once both
// bodies are in the world, holding them as they stand then; it goes when the component is disabled or either
// body leaves. Changes of the settings count from the next time the joint is made. Copies (Engine::instantiate)
// leave connectedBody empty and so join their parent's body.
class Joint : public Component {
public:
    Weak<Rigidbody> connectedBody;
    bool connectToWorld = false; // join to the world even when a parent has a body
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};

    // kNoId while the joint is not in the world.
    JointId id() const { return id_; }
    // The body it joins to, as it would be chosen now; nullptr for the world.
    Rigidbody* connectedRigidbody() const;

protected:
    Joint() = default;
    Joint(const Joint& other);

    void onEnable() override;
    void onDisable() override;
    virtual JointId create(PhysicsWorld& world, BodyId body, BodyId connected) const = 0;

private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;
    JointId id_ = kNoId;
    BodyId body_ = kNoId;
    BodyId connected_ = kNoId;
};

// The ragdoll joint: a ball-and-socket with its swing limited to a cone about the twist axis and its twist limited
// too (Bullet's cone-twist constraint).
class CharacterJoint : public CloneableComponent<CharacterJoint, Joint> {
public:
    float swingSpan1 = 45.0f; // degrees
    float swingSpan2 = 45.0f;
    float twistSpan = 20.0f;

protected:
    JointId create(PhysicsWorld& world, BodyId body, BodyId connected) const override;
};

// A hinge about the axis through the anchor (Bullet's hinge constraint), with optional limits in degrees from the
// pose at creation.
class HingeJoint : public CloneableComponent<HingeJoint, Joint> {
public:
    bool useLimits = false;
    float lowerLimit = -90.0f;
    float upperLimit = 90.0f;

protected:
    JointId create(PhysicsWorld& world, BodyId body, BodyId connected) const override;
};

} // namespace engine
