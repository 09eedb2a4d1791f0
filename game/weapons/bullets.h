#pragma once

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collision_listeners.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/tasks/routine_handle.h"
#include "framework/di/injectable_component.h"
#include "game/tables/game_enums.h"

#include <memory>

namespace game {

class AchievementHandleService;
class BotListenerAction;
class WeaponBase;

// A flying bullet of a physic weapon: on its first contact it leaves a hole, hits the character it met and goes
// back to its pool.
class BulletBase : public engine::CloneableComponent<BulletBase>,
                   public framework::IInjectable,
                   public engine::ICollisionListener {
public:
    void InjectFrom(framework::di::Scope& scope) override;

    std::shared_ptr<AchievementHandleService> achievement;
    engine::Weak<engine::Rigidbody> Rigid;
    engine::Weak<WeaponBase> WeaponBaseParent;
    engine::LayerMask LayerIgnore = 0;
    engine::Weak<engine::GameObject> BulletHole;
    engine::Weak<engine::GameObject> shooter;
    WeaponName Name = WeaponName::None;

    void onCollisionEnter(const engine::Collision& collision) override;
    virtual void HandleHitNpc(BotListenerAction& bot);

protected:
    void awake() override;
    void onEnable() override { done_ = false; }
    // One contact ends the flight: the others of the same step are ignored.
    bool done_ = false;
};

// A bullet that also sets a chaser on the character it hits.
class ChaserOnContactBullet : public BulletBase {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<ChaserOnContactBullet>(*this);
    }
    engine::Weak<engine::GameObject> chaser;
    void HandleHitNpc(BotListenerAction& bot) override;
};

// Runs after a character for poolTime whole seconds, then goes back to its pool.
class ChaosChaser : public engine::CloneableComponent<ChaosChaser> {
public:
    engine::Weak<engine::NavMeshAgent> agent;
    engine::Weak<engine::Transform> target;
    float poolTime = 3.0f;

    void SetTarget(engine::Transform& newTarget, float time);

protected:
    void awake() override;
    void onEnable() override { stopRoutines(); }
    void start() override;

private:
    engine::RoutineHandle follow_;
    engine::RoutineHandle expiry_;
};

} // namespace game
