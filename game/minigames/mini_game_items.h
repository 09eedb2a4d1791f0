#pragma once

#include "engine/physics/collision_listeners.h"
#include "engine/scene/weak.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/world/world_signals.h"

#include <memory>
#include <string>

namespace engine {
class Collider;
}

namespace game {

// Whether a collider is the player rat's (its object, or one under it, tagged "Player").
bool IsPlayerCollider(const engine::Collider& other);

// A collectible of a stage: touched by the rat, it counts one unit of progress, flashes its effect, plays its sound
// and hides until the stage shows it again.
class MiniGameTouchItem : public framework::InjectableComponent<MiniGameTouchItem>, public engine::ITriggerListener {
public:
    static constexpr const char* EffectKey = "VFX_Food_Glow";
    static constexpr const char* CollectSound = "SFX_Collect";

    MiniGameTouchItem() = default;
    MiniGameTouchItem(const MiniGameTouchItem& other)
        : InjectableComponent(other), signalBus(other.signalBus), gameAssets(other.gameAssets) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<MiniGameTouchItem>(*this); }

    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<framework::IGameAssets> assets) {
        signalBus = std::move(bus);
        gameAssets = std::move(assets);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    engine::Weak<engine::GameObject> VFX;

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void start() override;
    virtual void PickUp();
    engine::Task<void> LoadEffect();
};

// A ring of the sky-rings stage: flown through once, it also asks the stage to show the next ring. Its indicator
// shows from the start of play.
class SkyRingItem : public engine::CloneableComponent<SkyRingItem, MiniGameTouchItem> {
public:
    engine::Weak<engine::GameObject> Indicator;
    bool IsCollected = false;

    void onTriggerEnter(engine::Collider& other) override;
    void OnStartMiniGame(const OnStartMiniGameSignal& signal);
    void OnSetupMiniGame(const OnSetupMiniGameSignal& signal);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool subscribed_ = false;
};

} // namespace game
