/*
 * Runs the weapons that fire from the paws, from aiming to the end of a shot's effect.
 * UpdateRaycast stores the aim in rayHit and PointRaycast; a use then goes through UseShot to
 * OnShot, which turns the muzzle, spends a shot and starts the effect. The kinds extend OnShot
 * after calling the base: ray weapons damage the collider already stored in rayHit, sprays also
 * hurt through a trigger, and physic weapons send out pooled bullets. Timers and load callbacks
 * hold weak references, because they can fire after the weapon is gone.
 */
#include "game/weapons/weapon_shot_base.h"

#include "engine/camera/camera.h"
#include "engine/camera/orbit_rig.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "engine/tween/tween_runner.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "framework/soundpool/audio_source_controller.h"
#include "game/items/item_pool.h"
#include "game/npc/bot_listener_action.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_handler_attack.h"
#include "game/player/player_item_handler.h"
#include "game/player/player_signals.h"
#include "game/shell/signals/player_signals.h"
#include "game/tables/weapon_blueprint.h"
#include "game/weapons/bullets.h"

#include <glm/geometric.hpp>

namespace game {

// Copies the settings and leaves the running state at its defaults: aim, timers, inHand and the
// subscription flag. A copied bulletSubscribed_ would make Initialize skip the subscription, and
// the copy would never hear its bullet signals.
WeaponShotBase::WeaponShotBase(const WeaponShotBase& other)
    : WeaponBase(other), SfxName(other.SfxName), BulletValue(other.BulletValue), FirePoint(other.FirePoint),
      MuzzleFlash(other.MuzzleFlash), ShotTime(other.ShotTime), TimeBetweenShots(other.TimeBetweenShots),
      FireRate(other.FireRate), RecoilMovement(other.RecoilMovement), Distance(other.Distance),
      DistanceToPlayer(other.DistanceToPlayer), hitLayerMask(other.hitLayerMask) {}

// The muzzle "FirePoint" (made at the origin when missing) and its effect "MuzzleFlash", when there is one.
void WeaponShotBase::Reset() {
    WeaponBase::Reset();
    // Looked up below this object, which replaces any part pointer the copy constructor took over
    // from the template.
    engine::GameObject* fire = FindPart(gameObject(), "FirePoint");
    FirePoint = fire ? fire : &engine().createObject("FirePoint", &gameObject());
    MuzzleFlash = FindPart(gameObject(), "MuzzleFlash");
}

void WeaponShotBase::Initialize() {
    WeaponBase::Initialize();
    // The flag keeps a repeated Initialize from subscribing twice, and tells onDestroy whether
    // there is anything to undo.
    if (signalBus && !bulletSubscribed_) {
        signalBus->Subscribe<&WeaponShotBase::OnUpdateBullet>(this);
        bulletSubscribed_ = true;
    }
    inHand = false;
    // TimeUseItem is the number of shots in a full weapon; without the table it is one.
    timeUseItem_ = weaponBlueprint ? weaponBlueprint->GetDataById(static_cast<int>(WeaponName)).TimeUseItem : 1;
    BulletValue = timeUseItem_;
}

void WeaponShotBase::onDestroy() {
    // The subscription was made with this object's address, so it has to end before the object
    // does.
    if (bulletSubscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&WeaponShotBase::OnUpdateBullet>(this);
    }
    effectEnd_.kill();
    WeaponBase::onDestroy();
}

// Reports the use without spending a shot; the shooting kinds override this with UseShot.
void WeaponShotBase::Use() {
    WeaponBase::Use();
}

void WeaponShotBase::UseShot() {
    // An empty weapon does nothing at all: no analytics, no button changes, no effect. With
    // BulletValue 1 the first use fires and leaves 0, and the next one returns here.
    if (BulletValue <= 0) {
        return;
    }
    WeaponBase::Use();
    OnShot();
}

void WeaponShotBase::GetGrab() {
    GrabbableItem::GetGrab();
    // Each grab refills the weapon: with a TimeUseItem of 6, one dropped with 2 shots left comes
    // back with 6. The count comes from Initialize, so that must have run before the grab.
    UpdateBulletValue(timeUseItem_);
    if (signalBus) {
        signalBus->Fire(WeaponBulletSignal{WeaponID(), BulletValue, BulletValue > 0});
    }
    if (PlayerControl* rat = Player.get()) {
        if (PlayerHandlerAttack* attack = rat->attackHandler()) {
            // The weapon's RecoilMovement becomes the pause between the rat's attacks.
            attack->timeBetweenAttacks = RecoilMovement;
        }
    }
    inHand = true;
}

void WeaponShotBase::GetDrop() {
    GrabbableItem::GetDrop();
    inHand = false;
}

void WeaponShotBase::UpdateBulletValue(std::int32_t value) {
    // Stored before the signal goes out, so when this weapon hears its own signal it only writes
    // the same number again. The signal's last field turns false at zero: going from 1 shot to 0
    // sends 0 and false.
    BulletValue = value;
    AddAchievement(AchievementType::UseAllPistolAmmo);
    if (signalBus) {
        signalBus->Fire(WeaponBulletSignal{WeaponID(), BulletValue, BulletValue > 0});
    }
}

bool WeaponShotBase::IsCurrentWeapon() const {
    PlayerControl* rat = Player.get();
    const PlayerItemHandler* hand = rat ? rat->itemHandler() : nullptr;
    // Compares the object and not the id, so another copy of the same weapon lying in the world is
    // not taken for the one in the paws.
    return hand && hand->IsHoldingWeapon() && hand->CurrentWeapon.get() == this;
}

void WeaponShotBase::OnUpdateBullet(const WeaponBulletSignal& signal) {
    // Copies of one weapon share an id, so the id alone would also change the count of those not
    // held.
    if (signal.WeaponID == WeaponID() && IsCurrentWeapon()) {
        BulletValue = signal.BulletValue;
    }
}

engine::Vector3 WeaponShotBase::FirePosition() const {
    const engine::GameObject* muzzle = FirePoint.get();
    return muzzle ? muzzle->transform().position() : transform().position();
}

void WeaponShotBase::UpdateRaycast() {
    // When the weapon is not held, or there is no camera, the last rayHit and PointRaycast stay as
    // they were.
    if (!IsCurrentWeapon()) {
        return;
    }
    const engine::Camera* camera = Player->MainCamera.get();
    if (!camera) {
        return;
    }
    const engine::Vector3 origin = camera->transform().position();
    const engine::Vector3 forward = camera->transform().forward();
    rayHit = engine::PhysicsSystem::of(engine()).raycast(origin, forward, Distance, hitLayerMask);
    if (!rayHit) {
        // A miss aims at the far end of the ray: from (0, 2, 0) along (0, 0, 1) with Distance 1000
        // the point is (0, 2, 1000).
        PointRaycast = origin + forward * Distance;
        return;
    }
    const engine::Transform& rat = Player->transform();
    const engine::Vector3 toHit = rayHit->point - rat.position();
    // The ray starts at the camera, so it can meet something too close to the rat or behind it,
    // and aiming there would swing the muzzle backwards. With DistanceToPlayer 1, a hit 0.5 away,
    // or one 3 behind the rat, is replaced by a point straight ahead of the muzzle. Only
    // PointRaycast changes; rayHit keeps the collider.
    if (glm::length(toHit) < DistanceToPlayer || glm::dot(rat.forward(), toHit) < 0.0f) {
        const engine::GameObject* muzzle = FirePoint.get();
        const engine::Vector3 along = muzzle ? muzzle->transform().forward() : transform().forward();
        PointRaycast = FirePosition() + along * Distance;
    } else {
        PointRaycast = rayHit->point;
    }
}

void WeaponShotBase::OnShot() {
    const engine::Vector3 offset = PointRaycast - FirePosition();
    const float length = glm::length(offset);
    // An aim point on the muzzle itself has no direction, and dividing by its length would give
    // invalid numbers. The direction is then zero and the muzzle keeps its rotation. Otherwise an
    // offset of (0, 0, 5) becomes (0, 0, 1).
    ShotDirection = length > 1e-5f ? offset / length : engine::Vector3{0.0f};
    if (engine::GameObject* muzzle = FirePoint.get(); muzzle && length > 1e-5f) {
        muzzle->transform().setRotation(engine::lookRotation(ShotDirection));
    }
    // Runs after the direction is set, so overrides that call this method first find both
    // ShotDirection and the reduced BulletValue ready.
    UpdateBulletValue(BulletValue - 1);
    PlayMuzzleEffect();
}

void WeaponShotBase::EndEffectAfterFireRate(std::function<void()> extra) {
    engine::Weak<WeaponShotBase> self(this);
    // A new shot restarts the wait instead of adding a second one: with FireRate 1, shots at 0 and
    // 0.4 seconds end together at 1.4, with one recycle signal.
    effectEnd_.kill();
    effectEnd_ = engine().tweens()
                     .delayedCall(FireRate,
                                  [self, extra = std::move(extra)] {
                                      if (!self) {
                                          return;
                                      }
                                      if (extra) {
                                          // Runs before the flash is hidden and before the weapon
                                          // asks to be recycled.
                                          extra();
                                      }
                                      if (engine::GameObject* flash = self->MuzzleFlash.get()) {
                                          flash->setActive(false);
                                      }
                                      if (self->signalBus) {
                                          self->signalBus->Fire(RecycleWeaponAfterUseSignal{self.get()});
                                      }
                                  })
                     .setUnscaledTime(true);
}

// Without a muzzle flash a weapon has no effect to end: it stays in the paws and shoots again while it has shots.
void WeaponShotBase::PlayMuzzleEffect() {
    engine::GameObject* flash = MuzzleFlash.get();
    if (!flash) {
        return;
    }
    flash->setActive(true);
    EndEffectAfterFireRate();
}

void RaycastWeapon::OnShot() {
    WeaponShotBase::OnShot();
    // Uses the hit of the last UpdateRaycast and casts no new ray. The shot has been spent by now,
    // whether or not it hits.
    if (Distance > 0.0f && rayHit && rayHit->collider) {
        DealDamage(*rayHit->collider);
    }
    if (!SfxName.empty()) {
        framework::AudioPool::Instant(engine()).PlaySoundOneShot(SfxName, transform());
    }
}

void RaycastWeapon::DealDamage(engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    // The character is looked for on the object that holds the body, so a collider without a body,
    // or a body without a listener, takes no damage.
    BotListenerAction* bot = body ? body->gameObject().getComponent<BotListenerAction>() : nullptr;
    if (!bot) {
        return;
    }
    if (WeaponName == WeaponName::Electric) {
        AddAchievement(AchievementType::StunNPCWithTaser5Times);
    }
    // The special hit passes on the reaction, the weapon and whether it may start a chase; the
    // plain hit names only the rat as dealer.
    if (canDoSpecialReaction) {
        bot->GetHitBySpecial(RatObject(), canTriggerChase, specialReaction, this);
    } else {
        bot->GetHit(RatObject(), nullptr, nullptr);
    }
}

void LaserWeapon::Reset() {
    RaycastWeapon::Reset();
    // Gives null when the part is missing or has no line, and PlayMuzzleEffect then leaves that
    // line out.
    auto lineOf = [this](std::string_view name) -> engine::LineRenderer* {
        engine::GameObject* part = FindPart(gameObject(), name);
        return part ? part->getComponent<engine::LineRenderer>() : nullptr;
    };
    LaserLine = lineOf("LaserLine");
    LaserChildLine = lineOf("LaserChildLine");
    LaserImpact = FindPart(gameObject(), "LaserImpact");
}

void LaserWeapon::PlayMuzzleEffect() {
    RaycastWeapon::PlayMuzzleEffect();
    const engine::Vector3 from = FirePosition();
    // The ends are set before LaserLine is shown, so the beam does not appear with the ends of the
    // shot before.
    for (const auto& weak : {LaserLine, LaserChildLine}) {
        if (engine::LineRenderer* line = weak.get()) {
            line->setPositionCount(2);
            line->setPosition(0, from);
            line->setPosition(1, PointRaycast);
        }
    }
    if (engine::LineRenderer* line = LaserLine.get()) {
        line->gameObject().setActive(true);
    }
    if (engine::GameObject* impact = LaserImpact.get()) {
        impact->transform().setPosition(PointRaycast);
        const engine::Vector3 back = from - PointRaycast;
        // The impact faces back to the muzzle. When both points coincide there is nothing to
        // normalize, so it keeps its rotation.
        if (glm::length(back) > 1e-5f) {
            impact->transform().setRotation(engine::lookRotation(glm::normalize(back)));
        }
        impact->setActive(true);
    }
    // The beam needs a timer of its own, because the base starts none for a weapon without a
    // muzzle flash. A further shot within FireRate restarts it.
    engine::Weak<LaserWeapon> self(this);
    laserEnd_.kill();
    laserEnd_ = engine().tweens()
                    .delayedCall(FireRate,
                                 [self] {
                                     if (!self) {
                                         return;
                                     }
                                     for (engine::GameObject* o :
                                          {self->LaserImpact.get(), self->MuzzleFlash.get(),
                                           self->LaserLine ? &self->LaserLine->gameObject() : nullptr}) {
                                         if (o) {
                                             o->setActive(false);
                                         }
                                     }
                                 })
                    .setUnscaledTime(true);
}

void WizardStaff::DealDamage(engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    BotListenerAction* bot = body ? body->gameObject().getComponent<BotListenerAction>() : nullptr;
    if (!bot) {
        return;
    }
    // The controller may sit on a parent of the listener. No GetHit call is made, so the hit only
    // shrinks the character for minimizeTime seconds.
    if (auto* controller = bot->gameObject().getComponentInParent<BotBehaviourController>()) {
        controller->MinimizeSize(minimizeTime);
    }
}

void SprayWeapon::OnShot() {
    // The base deals the ray's hit first; characters in the cloud are hurt separately, through
    // SprayDamageArea.
    RaycastWeapon::OnShot();
    IsSpray = true;
    if (!SfxName.empty()) {
        // The source is kept, unlike a one-shot sound, so that it can be returned to the pool when
        // the spray ends.
        SfxSpraySound = framework::AudioPool::Instant(engine()).SetSound(SfxName, transform());
    }
    engine::Weak<SprayWeapon> self(this);
    sprayEnd_.kill();
    sprayEnd_ = engine().tweens()
                    .delayedCall(FireRate,
                                 [self] {
                                     if (!self) {
                                         return;
                                     }
                                     self->IsSpray = false;
                                     if (auto* sound = self->SfxSpraySound.get()) {
                                         ReturnToPool(sound->gameObject());
                                     }
                                     // A pooled object can live on and be used again elsewhere, so
                                     // the weak pointer would not empty itself; clearing it keeps
                                     // this weapon from touching a sound it no longer owns.
                                     self->SfxSpraySound = {};
                                 })
                    .setUnscaledTime(true);
}

void SprayWeapon::DealDamage(BotListenerAction& bot) {
    const auto* controller = bot.gameObject().getComponentInParent<BotBehaviourController>();
    // The trigger calls this again and again while a character stands in the cloud, so one already
    // in fire is skipped and its burn is not started anew. A listener without a controller is hit
    // every time.
    if (specialReaction == SpecialReaction::Burnt && controller && controller->inFire) {
        return;
    }
    if (canDoSpecialReaction) {
        bot.GetHitBySpecial(RatObject(), canTriggerChase, specialReaction, this);
    } else {
        bot.GetHit(RatObject(), nullptr, this);
    }
}

void SprayDamageArea::awake() {
    Spray = gameObject().getComponentInParent<SprayWeapon>(true);
}

void SprayDamageArea::onTriggerStay(engine::Collider& other) {
    if (!Spray) {
        awake(); // the spray may have been added after its cloud
    }
    SprayWeapon* spray = Spray.get();
    engine::Rigidbody* body = other.attachedRigidbody();
    BotListenerAction* bot = body ? body->gameObject().getComponent<BotListenerAction>() : nullptr;
    // Colliders without a body or a character listener pass through the cloud without effect.
    if (spray && bot) {
        spray->DealDamage(*bot);
    }
}

// The loaded template, its handle and a running burst are not copied; the copy loads its own
// bullet in Initialize.
PhysicWeapon::PhysicWeapon(const PhysicWeapon& other)
    : WeaponShotBase(other), BulletName(other.BulletName), BulletSpeed(other.BulletSpeed) {}

void PhysicWeapon::Reset() {
    WeaponShotBase::Reset();
    ShotType = WeaponShotType::Physic;
}

void PhysicWeapon::Initialize() {
    WeaponShotBase::Initialize();
    // Without the asset service or a bullet name bulletPrefab stays empty, and OnShot then sends
    // out no bullets.
    if (!gameAssets || BulletName.empty()) {
        return;
    }
    engine::Weak<PhysicWeapon> self(this);
    bulletHandle_ = LoadItemTemplate(*gameAssets, BulletName, [self](engine::GameObject& root) {
        if (self) {
            self->bulletPrefab = &root;
        }
    });
}

// A shot before the bullet template has loaded still counts and shows its effect; only the bullets are skipped.
void PhysicWeapon::OnShot() {
    WeaponShotBase::OnShot();
    if (!SfxName.empty()) {
        framework::AudioPool::Instant(engine()).PlaySoundOneShot("SFX_RatShoot", transform());
    }
    // Copied so that a whole burst flies the same way, even if another shot changes ShotDirection
    // while the routine waits.
    const engine::Vector3 direction = ShotDirection;
    shots_ = engine::startRoutine(*this, [this, direction](engine::CancellationToken token) -> engine::Task<void> {
        // The burst costs one shot of BulletValue, whatever ShotTime is. With ShotTime 3 and
        // TimeBetweenShots 0.25 the bullets leave at 0, 0.25 and 0.5 seconds, and the routine ends
        // at 0.75.
        for (std::int32_t i = 0; i < ShotTime; ++i) {
            engine::GameObject* prefab = bulletPrefab.get();
            // Template and muzzle are read anew for each bullet, since either can go away during
            // the wait; a bullet therefore starts where the muzzle is now.
            engine::GameObject* muzzle = FirePoint.get();
            if (prefab && framework::ObjectPoolManager::Instance) {
                const engine::Transform& at = muzzle ? muzzle->transform() : transform();
                engine::GameObject* copy =
                    framework::ObjectPoolExtensions::SpawnWithAutoInject(prefab, at.position(), at.rotation());
                if (auto* bullet = copy ? copy->getComponent<BulletBase>() : nullptr) {
                    bullet->shooter = RatObject();
                    bullet->WeaponBaseParent = this;
                    if (engine::Rigidbody* body = bullet->Rigid.get()) {
                        // With the default speed of 20, a direction of (0, 0, 1) gives a velocity
                        // of (0, 0, 20).
                        body->setVelocity(direction * BulletSpeed);
                    }
                }
            }
            PlayerControl* rat = Player.get();
            if (PlayerAnimationController* animation = rat ? rat->animation() : nullptr) {
                animation->CrossFade("Fire", 0.1);
            }
            // This wait follows game time, so slowed time stretches the burst, while the effect's
            // timer runs in real time.
            co_await engine::delay(TimeBetweenShots, engine::TimeKind::Scaled, token);
            // Read again because the rat may have gone during the wait, which would leave the
            // earlier pointer dangling.
            rat = Player.get();
            if (PlayerAnimationController* animation = rat ? rat->animation() : nullptr) {
                animation->CrossFade("Lomotion", 0.1);
            }
        }
    });
}

} // namespace game
