#pragma once

#include "engine/animation/animator.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/player_signals.h"
#include "game/shell/signals/button_type.h"
#include "game/world/world_signals.h"

#include <functional>
#include <memory>
#include <vector>

namespace framework {
class AudioSourceController;
}

namespace game {

class PlayerControl;

// The rat's jetpack: a tank counted in seconds of flight, upward thrust, a slow fall, a ceiling check with a
// brake, the engine sounds, the fuel gauge signal, and a break-up when the rat lands with an empty tank.
class PlayerJetpack : public framework::InjectableComponent<PlayerJetpack> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    // Told when a limited jetpack is put on (the quest service's jetpack hook).
    std::function<void()> questUseJetpack;
    engine::Weak<EquipableItem> jetpackEquipment;
    engine::Weak<PlayerControl> Player;
    engine::Weak<engine::GameObject> HeadCheck;
    float HeadCheckDistance = 0.3f;
    engine::LayerMask CheckLayer = engine::kAllLayers;
    engine::Weak<engine::GameObject> JetpackVisual;
    bool CanUseJetpack = false;
    float Acceleration = 12.0f;
    float DownwardVelocityFactor = -7.5f;
    bool UnlimitedFlyTime = false;
    float MaxTimeFly = 30.0f;
    float currentTimeFly = 0.0f;
    engine::Weak<engine::GameObject> JetpackDestroy;
    std::vector<engine::Weak<engine::GameObject>> JetpackTrails;
    engine::Weak<engine::Animator> JetpackAnimator;
    engine::Weak<framework::AudioSourceController> SfxJetpackFly;
    engine::Weak<framework::AudioSourceController> SfxJetpackLowEnergy;
    bool HasPlayedStart = false;
    bool IsFlyingHigh = false;
    bool IsFlyingLow = false;
    bool HasExploded = false;
    // The glow template loaded by "VFX_Food_Glow"; the glow is skipped while it is not loaded.
    engine::Weak<engine::GameObject> VFX;

    bool IsAvailable() const { return CanUseJetpack && currentTimeFly > 0.0f; }
    bool IsNearCeiling() const;

    void OnFly();
    void HandleSlowFall();
    void ExplodeJetpack();
    void JetpackTrail(bool active);
    void OnRefillJetpack(float value);

    void OnEquipJetpack(const OnEquipJetpackSignal& signal);
    void OnUnEquipJetpack(const OnUnEquipJetpackSignal& signal);
    void CheckJetpackButton(const HandleButtonJetpackSignal& signal);

protected:
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    void playStartSound();
    void playEngineLoop();
    void recycleLoops();
    void fill();
    void showButton(ButtonType type, bool shown);

    engine::Tween equipTween_;
    engine::Tween breakUpVisual_;
    engine::Tween breakUpEffect_;
    bool subscribed_ = false;
};

} // namespace game
