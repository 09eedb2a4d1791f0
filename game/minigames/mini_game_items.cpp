/*
 * Handles collectibles that answer the player's touch with progress, an effect and a sound, then
 * hide themselves. The trigger handlers filter the touch and pass it to the shared PickUp, which
 * needs the effect that LoadEffect fetched after start. The ring variant adds a collected flag and
 * an indicator, both driven by the setup and start signals, and asks for the next ring after its
 * own pick-up.
 */
#include "game/minigames/mini_game_items.h"

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/tables/game_constants.h"

namespace game {

// The tag may sit on a parent while the collider is on a limb below it, so the walk goes from the
// collider's object up to the root.
bool IsPlayerCollider(const engine::Collider& other) {
    for (const engine::GameObject* o = &other.gameObject(); o; o = o->parent()) {
        if (o->tag() == ObjectTag::PlayerTag) {
            return true;
        }
    }
    return false;
}

void MiniGameTouchItem::start() {
    LoadEffect().forget();
}

engine::Task<void> MiniGameTouchItem::LoadEffect() {
    if (!gameAssets) {
        throw std::logic_error("MiniGameTouchItem: no asset library for " + std::string(EffectKey));
    }
    // The item can be destroyed while the load is pending, so VFX is written only if the weak
    // handle still holds.
    engine::Weak<MiniGameTouchItem> self(this);
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(EffectKey, true);
    co_await handle;
    const auto loaded = handle.result();
    if (self && loaded) {
        VFX = loaded->root();
    }
}

void MiniGameTouchItem::onTriggerEnter(engine::Collider& other) {
    // Hidden once taken: a second collider of the rat in the same step finds it gone.
    if (!IsPlayerCollider(other) || !gameObject().activeInHierarchy()) {
        return;
    }
    PickUp();
}

void MiniGameTouchItem::PickUp() {
    const engine::Vector3 at = transform().position();
    if (signalBus) {
        signalBus->Fire(OnMiniGameIncreaseProgressSignal{1});
    }
    // An item touched before its effect has loaded, or whose load gave nothing, still counts and
    // plays its sound.
    if (engine::GameObject* effect = VFX.get()) {
        framework::ObjectPoolExtensions::Spawn(effect, at);
    }
    framework::AudioPool::Instant(engine()).PlaySoundOneShot(CollectSound, transform(), false, false);
    gameObject().setActive(false);
}

void SkyRingItem::awake() {
    // A pooled copy's own indicator, not the template's.
    if (engine::GameObject* own = gameObject().findChild("Indicator")) {
        Indicator = own;
    }
}

void SkyRingItem::start() {
    // The base start loads the effect. Without this call a ring would be collected with no flash.
    MiniGameTouchItem::start();
    if (signalBus) {
        signalBus->TrySubscribe<&SkyRingItem::OnStartMiniGame>(this);
        signalBus->TrySubscribe<OnSetupMiniGameSignal, &SkyRingItem::OnSetupMiniGame>(this);
        subscribed_ = true;
    }
}

void SkyRingItem::onDestroy() {
    // Matches start: a ring destroyed before it ever started has nothing to take off the bus.
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&SkyRingItem::OnStartMiniGame>(this);
        signalBus->TryUnsubscribe<OnSetupMiniGameSignal, &SkyRingItem::OnSetupMiniGame>(this);
    }
}

void SkyRingItem::OnStartMiniGame(const OnStartMiniGameSignal&) {
    if (auto* indicator = Indicator.get()) {
        indicator->setActive(true);
    }
}

void SkyRingItem::OnSetupMiniGame(const OnSetupMiniGameSignal&) {
    if (auto* indicator = Indicator.get()) {
        indicator->setActive(false);
    }
    // Makes the ring collectable again for a new round. Showing the object again does not do this,
    // as the flag outlives the hiding.
    IsCollected = false;
}

void SkyRingItem::onTriggerEnter(engine::Collider& other) {
    if (IsCollected || !IsPlayerCollider(other) || !gameObject().activeInHierarchy()) {
        return;
    }
    // Set before PickUp fires its signal, so a second collider cannot collect the ring again. The
    // progress goes out before the request for the next ring, so on the last ring the progress
    // listeners have run by the time that request is sent.
    IsCollected = true;
    PickUp();
    if (signalBus) {
        signalBus->Fire(SkyRingEnableNextRingSignal{});
    }
}

} // namespace game
