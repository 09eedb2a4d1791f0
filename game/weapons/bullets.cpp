/*
 * Handles what follows a bullet's first contact, and the chaser that one kind of bullet sets on
 * its victim. The contact step leaves a hole, passes a character to HandleHitNpc and then pools
 * the bullet, so an override of HandleHitNpc must not pool it as well. A chaser runs two
 * independent routines once SetTarget is called, one steering it and one counting down to its
 * return to the pool.
 */
#include "game/weapons/bullets.h"

#include "engine/core/engine.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/di/container.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/items/item_pool.h"
#include "game/npc/bot_listener_action.h"
#include "game/progress/achievement_handle_service.h"
#include "game/weapons/weapon_base.h"

namespace game {

void BulletBase::InjectFrom(framework::di::Scope& scope) {
    scope.TryResolve(achievement);
}

void BulletBase::awake() {
    Rigid = gameObject().getComponent<engine::Rigidbody>();
}

void BulletBase::onCollisionEnter(const engine::Collision& collision) {
    if (done_) {
        return;
    }
    // Set before anything else, so a second contact of the same flight returns above and cannot
    // hit or pool twice. onEnable clears it when the pooled bullet is used again.
    done_ = true;
    if (engine::GameObject* hole = BulletHole.get(); hole && framework::ObjectPoolManager::Instance) {
        // The hole takes the bullet's own position and rotation, not those of the contact point.
        framework::ObjectPoolExtensions::Spawn(hole, transform().position(), transform().rotation());
    }
    if (auto* bot = WeaponBase::ListenerOn(collision.gameObject())) {
        HandleHitNpc(*bot);
    }
    ReturnToPool(gameObject());
}

void BulletBase::HandleHitNpc(BotListenerAction& bot) {
    bot.GetHit(shooter.get(), nullptr, WeaponBaseParent.get());
    if (WeaponBase::IsChef(bot) && achievement) {
        achievement->IncreaseAchievementProgressByType(AchievementType::ShootChefWithPistol5Times, 1);
    }
}

void ChaserOnContactBullet::HandleHitNpc(BotListenerAction& bot) {
    BulletBase::HandleHitNpc(bot);
    // Without a prefab or a pool there is no chaser, but the special hit below still happens.
    if (engine::GameObject* prefab = chaser.get(); prefab && framework::ObjectPoolManager::Instance) {
        engine::GameObject* copy = framework::ObjectPoolExtensions::SpawnWithAutoInject(
            prefab, bot.transform().position(), bot.transform().rotation());
        if (auto* chase = copy ? copy->getComponent<ChaosChaser>() : nullptr) {
            // Has to come after the spawn: ChaosChaser::onEnable stops the running routines, so
            // ones started before the copy is enabled would be lost.
            chase->SetTarget(bot.transform(), 5.0f);
        }
    }
    // The contact step returns the bullet to its pool once, after this.
    bot.GetHitBySpecial(shooter.get(), true, SpecialReaction::Cockroach, WeaponBaseParent.get());
}

void ChaosChaser::start() {
    if (!agent) {
        agent = gameObject().getComponent<engine::NavMeshAgent>();
    }
}

void ChaosChaser::awake() {
    agent = gameObject().getComponent<engine::NavMeshAgent>();
}

void ChaosChaser::SetTarget(engine::Transform& newTarget, float time) {
    target = &newTarget;
    poolTime = time;
    follow_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        // The target is looked up again on every round because it may be destroyed during a wait;
        // the loop then ends, while the countdown goes on and still pools the chaser. Moving
        // targets are followed by renewing the destination every 0.1 seconds.
        while (engine::Transform* t = target.get()) {
            if (engine::NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) {
                a->setDestination(t->position());
            }
            co_await engine::delay(0.1, engine::TimeKind::Scaled, token);
        }
    });
    expiry_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        for (;;) {
            co_await engine::delay(1.0, engine::TimeKind::Scaled, token);
            // Counts in whole steps, checked after each wait: a time of 5 is pooled after 5
            // seconds, 2.5 goes 1.5, 0.5, -0.5 and lasts 3, and 0 still lasts 1.
            poolTime -= 1.0f;
            if (poolTime <= 0.0f) {
                ReturnToPool(gameObject());
                co_return;
            }
        }
    });
}

} // namespace game
