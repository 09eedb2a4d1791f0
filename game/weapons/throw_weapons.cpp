/*
 * Carries out what thrown weapons do from the throw to their return to the pool. Two flags steer
 * it: isBeingThrow marks a flight whose contacts count, and IsThrew decides whether an
 * effect-on-hit weapon may hurt a character. Contact weapons act in onCollisionEnter, while
 * explosive ones start a fuse, either at the throw or on contact, and act when it runs out.
 * Templates for chasers and explosion effects load in the background from Initialize, and a weapon
 * whose template has not arrived works without that part.
 */
#include "game/weapons/throw_weapons.h"

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/assets/game_assets.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/items/item_pool.h"
#include "game/npc/bot_listener_action.h"
#include "game/npc/bot_interfaces.h"
#include "game/player/context_action_type.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/state/game_state_machine.h"
#include "game/shell/state/simple_states.h"
#include "game/tables/game_constants.h"
#include "game/weapons/bullets.h"

namespace game {

void WeaponThrowBase::OnThrow() {
    if (signalBus) {
        signalBus->Fire(ContextActionType::Throw);
    }
    IsThrew = true;
}

void ThrowWeapon::Initialize() {
    WeaponBase::Initialize();
    const TutorialData* tutorial = localDataHandleService ? localDataHandleService->tutorialData.get() : nullptr;
    // IsThrew starts true unless the tutorial data exists and has TutorialThrowAtChef set. In that
    // one case EffectOnHitWeapon hits nobody until OnThrow has set the flag.
    IsThrew = !(tutorial && tutorial->TutorialThrowAtChef);
}

void ThrowWeapon::Use() {
    WeaponBase::Use();
    OnThrow();
}

// The hit pools the weapon once; a hit that also meets the pool-on-any-contact rule does not pool it again.
void EffectOnHitWeapon::onCollisionEnter(const engine::Collision& collision) {
    if (!isBeingThrow) {
        return;
    }
    engine::GameObject& other = collision.gameObject();
    const bool hitRat = other.compareTag(ObjectTag::PlayerTag);
    // Touching the rat does not end the flight, so a weapon that brushes its thrower can still hit
    // a character afterwards. Any other contact ends it, and later ones return at the top.
    if (!hitRat) {
        isBeingThrow = false;
    }
    bool pooled = false;
    // IsThrew is required on top of isBeingThrow: with it false, a character is touched without
    // being hit, and only the alert and the pooling rule below apply.
    if (BotListenerAction* bot = ListenerOn(other); bot && IsThrew) {
        if (IsChef(*bot) && WeaponName == WeaponName::DiscoBall) {
            AddAchievement(AchievementType::UseDiscoBall);
        }
        if (canDoSpecialReaction) {
            bot->GetHitBySpecial(RatObject(), canTriggerChase, specialReaction, this);
        } else {
            bot->GetHit(RatObject(), this, this);
        }
        ReturnToPool(gameObject());
        // Pooling does not leave the method: the alert below still runs from the weapon's
        // position, and this flag keeps the last step from pooling again.
        pooled = true;
    }
    // Runs for contact with the rat too. The flag is set only once somebody was alerted, so a
    // contact with nobody in AlertDistance does not use up the alert.
    if (!alreadyAlert) {
        std::vector<engine::Collider*> found;
        engine::PhysicsSystem::of(engine()).overlapSphere(transform().position(), AlertDistance, found,
                                                          engine::layerMask({"NPC"}));
        for (engine::Collider* c : found) {
            if (auto* alert = c->gameObject().getComponentInParent<IAlert>()) {
                alert->Alert(transform());
                alreadyAlert = true;
            }
        }
    }
    // Despite the flag's name this also covers a character that was touched but not hit because
    // IsThrew was false, since pooled is still false then.
    if (poolOnNonNpcCollision && !hitRat && !pooled) {
        ReturnToPool(gameObject());
    }
}

void Cockroach::Initialize() {
    ThrowWeapon::Initialize();
    if (!gameAssets) {
        return;
    }
    // Loading may finish after the weapon is gone, so the callback holds a weak reference and
    // drops the template in that case.
    engine::Weak<Cockroach> self(this);
    chaserHandle_ = LoadItemTemplate(*gameAssets, ChaserKey, [self](engine::GameObject& root) {
        if (self) {
            self->chaserPrefab = &root;
        }
    });
}

void Cockroach::OnThrow() {
    ThrowWeapon::OnThrow();
    // The list must describe this throw only: a character left from an earlier one would pass the
    // empty check on contact and could be given the chaser.
    bots.clear();
}

// Without its chaser template (not loaded yet) the weapon still acts on the characters and goes back to its pool.
void Cockroach::onCollisionEnter(const engine::Collision& collision) {
    if (!isBeingThrow || collision.gameObject().compareTag(ObjectTag::PlayerTag)) {
        return;
    }
    std::vector<engine::Collider*> found;
    engine::PhysicsSystem::of(engine()).overlapSphere(transform().position(), triggerRadius, found,
                                                      engine::layerMask({"NPC"}));
    // Ends the flight before anyone is hit, so further contacts are ignored until the next throw.
    isBeingThrow = false;
    for (engine::Collider* c : found) {
        BotListenerAction* bot = c->gameObject().getComponent<BotListenerAction>();
        if (bot && canDoSpecialReaction) {
            bot->GetHitBySpecial(RatObject(), canTriggerChase, specialReaction, this);
            bots.emplace_back(bot);
        }
    }
    // With nobody in triggerRadius, or with canDoSpecialReaction off, the list stays empty and the
    // weapon is left lying where it is, not pooled.
    if (bots.empty()) {
        return;
    }
    // The chaser goes for the first character in the order the overlap query returned them, which
    // is not a choice by distance.
    BotListenerAction* first = bots.front().get();
    if (engine::GameObject* prefab = chaserPrefab.get(); prefab && first && framework::ObjectPoolManager::Instance) {
        engine::GameObject* copy = framework::ObjectPoolExtensions::SpawnWithAutoInject(
            prefab, transform().position(), engine::identityRotation());
        if (auto* chaser = copy ? copy->getComponent<ChaosChaser>() : nullptr) {
            chaser->SetTarget(first->transform(), poolTime);
        }
    }
    ReturnToPool(gameObject());
}

// Copies the settings only. The loaded explodeVFX, its handle, the exploding flag and the fuse are
// not taken from the source, so a copy does not start in the middle of an explosion and gets its
// effect through its own Initialize.
ExplodeWeapon::ExplodeWeapon(const ExplodeWeapon& other)
    : ThrowWeapon(other), explodeTime(other.explodeTime), explodeRadius(other.explodeRadius),
      explodeForce(other.explodeForce), delayPool(other.delayPool), triggerType(other.triggerType),
      throwVFX(other.throwVFX), explodeVFXKey(other.explodeVFXKey), canSelfDamage(other.canSelfDamage) {}

void ExplodeWeapon::Reset() {
    ThrowWeapon::Reset();
    // Found by name, so renaming that part in the template breaks the lookup.
    throwVFX = FindPart(gameObject(), "ThrowVFX");
}

void ExplodeWeapon::Initialize() {
    ThrowWeapon::Initialize();
    if (explodeVFXKey.empty() || !gameAssets) {
        return;
    }
    engine::Weak<ExplodeWeapon> self(this);
    // A copy of the key travels with the callback, so the error can name it even when the weapon
    // no longer exists.
    const std::string key = explodeVFXKey;
    vfxHandle_ = gameAssets->LoadAssetAsync(key);
    vfxHandle_.onCompleted([self, key](const engine::AssetHandle& done) {
        auto loaded = std::dynamic_pointer_cast<engine::ObjectTemplate>(done.result());
        // The cast gives null for an asset of another type, so a wrong kind of asset is reported
        // just like a failed load. The weapon then explodes without its visual.
        if (!loaded || !loaded->root()) {
            engine::log::error("None addressable explode VFX with key " + key);
            return;
        }
        if (self) {
            self->explodeVFX = loaded->root();
        }
    });
}

void ExplodeWeapon::onEnable() {
    ThrowWeapon::onEnable();
    if (engine::GameObject* vfx = throwVFX.get()) {
        vfx->setActive(false);
    }
    // The fuse routine clears this itself only if it runs to its end. A weapon disabled earlier
    // would otherwise come back with the flag set, and StartFuse would refuse to light it.
    exploding = false;
}

void ExplodeWeapon::GetThrow(engine::Vector3 direction, float force, engine::ForceMode mode, engine::GameObject* by) {
    ThrowWeapon::GetThrow(direction, force, mode, by);
    if (!exploding && triggerType == TriggerExplodeType::OnThrow) {
        StartFuse();
    }
}

void ExplodeWeapon::onCollisionEnter(const engine::Collision& collision) {
    // The rat's touch is ignored altogether, so a weapon leaving the thrower's hands neither
    // lights its fuse nor ends its flight.
    if (!isBeingThrow || collision.gameObject().compareTag(ObjectTag::PlayerTag)) {
        return;
    }
    if (triggerType == TriggerExplodeType::OnContact) {
        StartFuse();
    }
    // Calls GrabbableItem directly, passing over the classes in between, and does so while
    // isBeingThrow is still true.
    GrabbableItem::onCollisionEnter(collision);
    isBeingThrow = false;
}

void ExplodeWeapon::StartFuse() {
    // One fuse at a time: the flag stays set through both waits below, so a new throw or contact
    // neither restarts the countdown nor adds a second explosion.
    if (exploding) {
        return;
    }
    canGrab = false;
    exploding = true;
    if (engine::GameObject* vfx = throwVFX.get()) {
        vfx->setActive(true);
    }
    fuse_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(explodeTime, engine::TimeKind::Scaled, token);
        Explode();
        // The object outlives its explosion by delayPool. With an explodeTime of 3 and a delayPool
        // of 1 it explodes at 3 seconds and is pooled at 4, in scaled time.
        co_await engine::delay(delayPool, engine::TimeKind::Scaled, token);
        exploding = false;
        ReturnToPool(gameObject());
    });
}

void ExplodeWeapon::Explode() {
    const engine::Vector3 at = transform().position();
    if (engine::GameObject* vfx = explodeVFX.get(); vfx && framework::ObjectPoolManager::Instance) {
        framework::ObjectPoolExtensions::Spawn(vfx, at, transform().rotation());
    }
    std::vector<engine::Collider*> found;
    // No layer mask here, unlike the NPC queries above, because the blast also has to find the rat
    // and loose bodies.
    engine::PhysicsSystem::of(engine()).overlapSphere(at, explodeRadius, found);
    framework::AudioPool::Instant(engine()).PlaySoundOneShot("SFX_Explode", transform(), false, false);
    for (engine::Collider* c : found) {
        if (auto* bot = c->gameObject().getComponent<BotListenerAction>()) {
            if (canDoSpecialReaction) {
                bot->GetHitBySpecial(RatObject(), canTriggerChase, specialReaction, this);
            }
            // Characters with a listener are never pushed by the blast, even when
            // canDoSpecialReaction is off and they get no reaction.
            continue;
        }
        engine::Rigidbody* body = c->attachedRigidbody();
        if (!body) {
            continue;
        }
        // With canSelfDamage off, the rat falls to the other branch and is pushed like any loose
        // body.
        if (canSelfDamage && body->gameObject().compareTag(ObjectTag::PlayerTag)) {
            if (signalBus) {
                // The vector runs from the blast to the body and is not normalised: a blast at x 1
                // and a body at x 4 give 3 along x. An explodeForce of 50 is sent as 500.
                signalBus->Fire(HitPlayer{&transform(), body->transform().position() - at, explodeForce * 10.0f});
            }
            if (stateMachine) {
                stateMachine->TransitionTo<PlayerDieState>();
            }
        } else {
            body->addExplosionForce(explodeForce, at, explodeRadius);
        }
    }
}

} // namespace game
