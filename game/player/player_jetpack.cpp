/*
 * Burns a tank of flight seconds into upward thrust and keeps sounds, trails, gauge and buttons in
 * step with it. An equip signal starts a one-second grow animation, and the jetpack becomes usable
 * only when that ends. From then on OnFly() is the powered step, HandleSlowFall() the unpowered
 * one, and fixedUpdate() brakes under a ceiling. Landing is noticed inside HandleSlowFall(), which
 * resets the flight flags and, with an empty tank, runs the same break-up as the unequip signal.
 * Delayed callbacks hold weak handles, because they can fire after the component is gone.
 */
#include "game/player/player_jetpack.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "framework/soundpool/audio_source_controller.h"
#include "game/player/ground_check.h"
#include "game/player/player_control.h"
#include "game/player/player_sounds.h"
#include "game/shell/signals/context_signals.h"

#include <algorithm>
#include <glm/common.hpp>

namespace game {
namespace {

constexpr float kLowFuelSeconds = 10.0f;

// Clearing the handle after recycling means a second call finds nothing, so a source already
// handed back is not stopped again.
void stopLoop(engine::Weak<framework::AudioSourceController>& loop) {
    if (auto* sound = loop.get()) {
        sound->Stop();
        sound->Recycle();
    }
    loop = nullptr;
}

} // namespace

void PlayerJetpack::start() {
    if (signalBus) {
        // The result of this first subscription decides in onDestroy() whether the handlers are
        // removed, so a handler added here needs its counterpart there.
        subscribed_ = signalBus->TrySubscribe<&PlayerJetpack::OnEquipJetpack>(this);
        signalBus->TrySubscribe<&PlayerJetpack::OnUnEquipJetpack>(this);
        signalBus->TrySubscribe<&PlayerJetpack::CheckJetpackButton>(this);
    }
    if (auto* visual = JetpackVisual.get()) {
        visual->setActive(false);
    }
    CanUseJetpack = false;
}

void PlayerJetpack::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&PlayerJetpack::OnEquipJetpack>(this);
        signalBus->TryUnsubscribe<&PlayerJetpack::OnUnEquipJetpack>(this);
        signalBus->TryUnsubscribe<&PlayerJetpack::CheckJetpackButton>(this);
    }
}

// Without a HeadCheck object this answers false, so thrust is never held back and the ceiling
// brake never acts. Trigger volumes are ignored and do not count as a ceiling.
bool PlayerJetpack::IsNearCeiling() const {
    const engine::GameObject* head = HeadCheck.get();
    return head && engine::PhysicsSystem::of(engine())
                       .raycast(head->transform().position(), engine::kUp, HeadCheckDistance, CheckLayer,
                                engine::QueryTriggers::Ignore)
                       .has_value();
}

void PlayerJetpack::OnFly() {
    if (!IsAvailable() && !UnlimitedFlyTime) {
        return;
    }
    JetpackTrail(true);
    playStartSound();
    const float dt = static_cast<float>(engine().time().deltaTime);
    if (!UnlimitedFlyTime) {
        // Drained before fill() and playEngineLoop(), so the gauge and the choice of loop both see
        // this frame's fuel.
        currentTimeFly -= dt; // may end a little below zero; every test asks for more than zero
    }
    PlayerControl* hub = Player.get();
    // Under a ceiling only the thrust is dropped; fuel, trails and sound carry on. Elsewhere a
    // 0.02 s frame at the default acceleration of 12 adds 0.24 to the upward speed.
    if (hub && !IsNearCeiling()) {
        engine::Vector3 v = hub->velocity();
        v.y += Acceleration * dt;
        hub->setVelocity(v);
    }
    fill();
    playEngineLoop();
}

void PlayerJetpack::fixedUpdate() {
    PlayerControl* hub = Player.get();
    if (!hub || !hub->IsFlying || !IsNearCeiling()) {
        return;
    }
    // Blends the whole velocity, sideways motion included, toward zero. A 0.02 s step gives t =
    // 0.2, so 80% of the speed is left after it; the clamp stops steps longer than 0.1 s from
    // reversing the motion.
    const float t = std::clamp(static_cast<float>(engine().time().fixedDeltaTime) * 10.0f, 0.0f, 1.0f);
    hub->setVelocity(glm::mix(hub->velocity(), engine::Vector3{0.0f}, t));
}

void PlayerJetpack::HandleSlowFall() {
    // Lets the next OnFly() play the start sound again, even when the rat has not landed in
    // between.
    HasPlayedStart = false;
    if (PlayerControl* hub = Player.get()) {
        engine::Vector3 v = hub->velocity();
        // The default factor is negative, so subtracting it pushes upward and softens the fall:
        // -7.5 over 0.02 s adds 0.15 to v.y.
        v.y -= DownwardVelocityFactor * static_cast<float>(engine().time().deltaTime);
        hub->setVelocity(v);
    }
    ExplodeJetpack();
}

// Acts only on the ground, so a tank that runs dry in the air does not break up before landing.
// With fuel left it just ends the flight effects and the jetpack stays on.
void PlayerJetpack::ExplodeJetpack() {
    PlayerControl* hub = Player.get();
    if (!hub || !hub->IsGrounded()) {
        return;
    }
    JetpackTrail(false);
    HasPlayedStart = IsFlyingHigh = IsFlyingLow = HasExploded = false;
    recycleLoops();
    if (!IsAvailable()) {
        // Calls the handler directly instead of firing the signal, so other listeners on the bus
        // are not told.
        OnUnEquipJetpack(OnUnEquipJetpackSignal{});
    }
}

void PlayerJetpack::JetpackTrail(bool active) {
    for (auto& trail : JetpackTrails) {
        if (auto* t = trail.get()) {
            t->setActive(active);
        }
    }
    if (auto* animator = JetpackAnimator.get()) {
        animator->setEnabled(active);
    }
}

void PlayerJetpack::OnRefillJetpack(float value) {
    // Caps at a full tank: 25 s plus 10 s with a 30 s maximum gives 30. No gauge signal is sent
    // from here; the next fill() carries the new amount.
    currentTimeFly = std::min(currentTimeFly + value, MaxTimeFly);
}

void PlayerJetpack::playStartSound() {
    if (HasPlayedStart) {
        return;
    }
    PlayerSounds::PlayOneShot(engine(), "SFX_JetpackStart", transform());
    HasPlayedStart = true;
}

// Starts a loop only on a change of state, as the flags remember which one is running. With a 30 s
// tank the normal loop covers the first 20 s and the low-energy loop the last 10; a refill above
// 10 s switches back on the next flying frame.
void PlayerJetpack::playEngineLoop() {
    if (currentTimeFly > kLowFuelSeconds || UnlimitedFlyTime) {
        if (!IsFlyingHigh) {
            SfxJetpackFly = PlayerSounds::StartLoop(engine(), "SFX_JetpackFly", transform());
            IsFlyingHigh = true;
            IsFlyingLow = false;
            stopLoop(SfxJetpackLowEnergy);
        }
    } else if (currentTimeFly > 0.0f && !IsFlyingLow) {
        SfxJetpackLowEnergy = PlayerSounds::StartLoop(engine(), "SFX_JetpackFlyLowEnergy", transform());
        IsFlyingHigh = false;
        IsFlyingLow = true;
        stopLoop(SfxJetpackFly);
    }
}

void PlayerJetpack::recycleLoops() {
    stopLoop(SfxJetpackFly);
    stopLoop(SfxJetpackLowEnergy);
}

void PlayerJetpack::fill() {
    if (signalBus) {
        signalBus->Fire(JetpackFillSignal{currentTimeFly, MaxTimeFly});
    }
}

void PlayerJetpack::showButton(ButtonType type, bool shown) {
    if (!signalBus) {
        return;
    }
    if (shown) {
        signalBus->Fire(OnContextActiveButtonSignal{type});
    } else {
        signalBus->Fire(OnContextDeactivateButtonSignal{type});
    }
}

void PlayerJetpack::OnEquipJetpack(const OnEquipJetpackSignal& signal) {
    engine::GameObject* visual = JetpackVisual.get();
    if (visual) {
        // Shrunk before being activated, so the jetpack does not show at its old size before the
        // tween's first step.
        visual->transform().setLocalScale(engine::Vector3{0.0f});
        visual->setActive(true);
    }
    if (auto* glow = VFX.get()) {
        engine().instantiate(*glow, visual ? visual->transform().position() : transform().position(),
                             engine::identityRotation());
    }
    PlayerSounds::PlayOneShot(engine(), "SFX_Collect", visual ? visual->transform() : transform(), false);
    // Equipping again during the animation drops the earlier tween, leaving one completion to set
    // the state.
    equipTween_.kill();
    engine::Weak<PlayerJetpack> self(this);
    engine::Weak<engine::GameObject> weakVisual(visual);
    // Copied out because the callback runs about a second later, when the signal reference may no
    // longer be valid.
    const bool unlimited = signal.JetpackUnlimited;
    engine::Weak<EquipableItem> item = signal.Item;
    auto complete = [self, unlimited, item] {
        if (!self) {
            return;
        }
        self->CanUseJetpack = true;
        self->UnlimitedFlyTime = unlimited;
        // An unlimited jetpack gets a full tank too: IsAvailable() still asks for fuel, and
        // OnFly() does not drain it in that mode.
        self->currentTimeFly = self->MaxTimeFly;
        self->jetpackEquipment = item;
        self->showButton(ButtonType::Fly, true);
        self->fill();
        // Called last, so the hook finds the jetpack already usable and filled.
        if (!unlimited && self->questUseJetpack) {
            self->questUseJetpack();
        }
    };
    equipTween_ = engine()
                      .tweens()
                      .fromTo(engine::Vector3{0.0f}, engine::Vector3{2.0f}, 1.0,
                              [weakVisual](const engine::Vector3& s) {
                                  if (weakVisual) {
                                      weakVisual->transform().setLocalScale(s);
                                  }
                              })
                      .setEase(engine::Ease::OutBack)
                      .setTarget([self] { return static_cast<bool>(self); })
                      .onComplete(complete);
}

void PlayerJetpack::OnUnEquipJetpack(const OnUnEquipJetpackSignal&) {
    CanUseJetpack = false;
    UnlimitedFlyTime = false;
    if (auto* explosion = JetpackDestroy.get()) {
        explosion->setActive(true);
    }
    if (!HasExploded) {
        PlayerSounds::PlayOneShot(engine(), "SFX_JetpackExplode", transform());
        HasExploded = true;
    }
    engine::Weak<PlayerJetpack> self(this);
    // Another unequip restarts the timing: the visual goes after 1.5 s, and the explosion object
    // 3.5 s later, 5 s in total.
    breakUpVisual_.kill();
    breakUpEffect_.kill();
    breakUpVisual_ = engine().tweens().delayedCall(1.5, [self] {
        if (!self) {
            return;
        }
        if (auto* visual = self->JetpackVisual.get()) {
            visual->setActive(false);
        }
        self->breakUpEffect_ = self->engine().tweens().delayedCall(3.5, [self] {
            if (!self) {
                return;
            }
            if (auto* explosion = self->JetpackDestroy.get()) {
                explosion->setActive(false);
            }
            self->HasExploded = false;
        });
    });
    recycleLoops();
    showButton(ButtonType::AttackFire, false);
    showButton(ButtonType::GroupButtonWeapon, false);
    showButton(ButtonType::GroupButtonNormal, true);
    showButton(ButtonType::Feed, false);
    showButton(ButtonType::Fly, false);
}

void PlayerJetpack::CheckJetpackButton(const HandleButtonJetpackSignal&) {
    showButton(ButtonType::Fly, IsAvailable());
}

} // namespace game
