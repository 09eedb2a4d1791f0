/*
 * Keeps what vehicles have in common: whether they are unlocked, whether they are occupied and
 * which player last touched them. start subscribes to the enter and exit signals and begins
 * loading the unlock effect; OnAvailableVehicle unlocks, and the two signal handlers switch
 * IsActive. Subclasses override those handlers and call the base version first, then read both
 * flags before moving.
 */
#include "game/vehicles/vehicle_base.h"

#include "engine/core/engine.h"
#include "engine/tasks/timed_call.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/items/item_pool.h"
#include "game/player/player_control.h"
#include "game/tables/game_constants.h"

namespace game {

// Signal bus, assets, player, flags and the subscription mark are left out on purpose of cloning:
// a copy starts locked and empty, and subscribes for itself in start.
VehicleBase::VehicleBase(const VehicleBase& other)
    : engine::Component(other), VFX(other.VFX), Type(other.Type), SitPosition(other.SitPosition),
      ExitPosition(other.ExitPosition), Rigid(other.Rigid), Col(other.Col), Effect(other.Effect) {}

void VehicleBase::InjectFrom(framework::di::Scope& scope) {
    scope.TryResolve(SignalBus);
    scope.TryResolve(gameAssets);
}

void VehicleBase::start() {
    if (SignalBus && !subscribed_) {
        // The handlers are virtual, so a call through these pointers reaches the subclass
        // override; a subclass that subscribed again would handle each signal twice.
        SignalBus->Subscribe<&VehicleBase::OnEnterVehicle>(this);
        SignalBus->Subscribe<&VehicleBase::OnExitVehicle>(this);
        subscribed_ = true;
    }
    IsAvailable = false;
    if (!Rigid) {
        Rigid = gameObject().getComponent<engine::Rigidbody>();
    }
    if (gameAssets) {
        engine::Weak<VehicleBase> self(this);
        // Loading may finish after the vehicle is gone, hence the weak reference in the callback.
        vfxHandle_ = LoadItemTemplate(*gameAssets, UnlockEffectKey, [self](engine::GameObject& root) {
            if (self) {
                self->VFX = &root;
            }
        });
    }
}

void VehicleBase::onDestroy() {
    if (subscribed_ && SignalBus) {
        SignalBus->TryUnsubscribe<&VehicleBase::OnEnterVehicle>(this);
        SignalBus->TryUnsubscribe<&VehicleBase::OnExitVehicle>(this);
    }
}

// The effect's template may not have loaded yet: the vehicle is unlocked all the same, without it.
void VehicleBase::OnAvailableVehicle() {
    IsAvailable = true;
    if (engine::GameObject* marker = Effect.get()) {
        marker->setActive(false);
    }
    if (engine::Collider* collider = Col.get()) {
        collider->setEnabled(false);
        engine::Weak<engine::Collider> weak(collider);
        // The collider may be destroyed during the short wait, so the callback holds it weakly.
        colliderBack_ = engine::invokeAfter(*this, 0.1, [weak] {
            if (weak) {
                weak->setEnabled(true);
            }
        });
    }
    if (engine::GameObject* vfx = VFX.get(); vfx && framework::ObjectPoolManager::Instance) {
        framework::ObjectPoolExtensions::Spawn(vfx, transform().position(), engine::identityRotation());
    }
    framework::AudioPool::Instant(engine()).PlaySoundOneShot("SFX_Collect", transform());
}

void VehicleBase::OnEnterVehicle(const OnPlayerEnterVehicle& signal) {
    if (!IsMine(signal)) {
        return;
    }
    IsActive = true;
    if (engine::Collider* collider = Col.get()) {
        // The collider stays off for the whole ride and comes back on exit.
        collider->setEnabled(false);
    }
    if (engine::Rigidbody* body = Rigid.get()) {
        body->setIsKinematic(false);
    }
}

// Takes no notice of which vehicle was left: the signal clears IsActive on all subscribed
// vehicles.
void VehicleBase::OnExitVehicle(const OnPlayerExitVehicle&) {
    IsActive = false;
    if (engine::Collider* collider = Col.get()) {
        collider->setEnabled(true);
    }
}

void VehicleBase::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(ObjectTag::PlayerTag)) {
        // The collider that touches may sit on a child of the player, so the search goes upward.
        // Player is kept after contact ends.
        Player = other.gameObject().getComponentInParent<PlayerControl>();
    }
}

} // namespace game
