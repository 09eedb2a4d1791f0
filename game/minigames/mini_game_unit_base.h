#pragma once

#include "engine/scene/weak.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/camera_player_state.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

// A mini-game's stage, spawned from the pool at the world origin when its mini-game begins: it tells the service
// its start and end points when enabled, shows its items at the set-up and hides them and goes back to the pool
// at the end. Its parts are found by name below it, so every pooled copy refers to its own: the items are the
// children of "Items", the points "StartPos" and "EndPos".
class MiniGameUnitBase : public framework::InjectableComponent<MiniGameUnitBase> {
public:
    MiniGameUnitBase() = default;
    MiniGameUnitBase(const MiniGameUnitBase& other);
    MiniGameUnitBase& operator=(const MiniGameUnitBase&) = delete;
    std::unique_ptr<engine::Component> clone() const override = 0;

    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::vector<engine::Weak<engine::GameObject>> Items;
    MiniGameType Type = MiniGameType::None;
    engine::Weak<engine::Transform> StartPos;
    engine::Weak<engine::Transform> EndPos;
    game::CameraAngle CameraAngle = game::CameraAngle::Forward;
    CullingPosition cullingPosition = CullingPosition::Storage;

    virtual void OnSetupMiniGame(const OnSetupMiniGameSignal& signal);
    void OnEndMiniGame(const OnEndMiniGameSignal& signal);

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

    // Each kind's own end steps, before the stage goes back to the pool.
    virtual void EndStage() {}
    void ShowItems(bool shown);
    void FindParts();

private:
    bool subscribed_ = false;
};

// Cheese hunt: every collectible shows at the set-up.
class MiniGameCheeseRace : public engine::CloneableComponent<MiniGameCheeseRace, MiniGameUnitBase> {
public:
    void OnSetupMiniGame(const OnSetupMiniGameSignal& signal) override;
};

// Food chase: every runner shows at the set-up; they run from the start of play.
class MinigameFoodChaseItem : public engine::CloneableComponent<MinigameFoodChaseItem, MiniGameUnitBase> {
public:
    void OnSetupMiniGame(const OnSetupMiniGameSignal& signal) override;
};

// Sky rings: one ring at a time, each shown when the one before is collected, flown through with an endless
// jetpack.
class MiniGameSkyRing : public engine::CloneableComponent<MiniGameSkyRing, MiniGameUnitBase> {
public:
    std::int32_t CurrentProgress = 0;

    void OnSetupMiniGame(const OnSetupMiniGameSignal& signal) override;
    void OnNextRing();

protected:
    void onEnable() override;
    void start() override;
    void onDestroy() override;
    void EndStage() override;

private:
    bool ringSubscribed_ = false;
};

// Zero gravity: every collectible shows at the set-up, reached with an endless jetpack.
class MiniGameZeroGravity : public engine::CloneableComponent<MiniGameZeroGravity, MiniGameUnitBase> {
public:
    void OnSetupMiniGame(const OnSetupMiniGameSignal& signal) override;

protected:
    void EndStage() override;
};

} // namespace game
