#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_listeners.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/tasks/routine_handle.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/player_signals.h"

#include <memory>

namespace framework {
class IGameAssets;
}

namespace game {

class PlayerControl;

// A vehicle the rat can use once its reward spot has unlocked it; it is driven while the rat sits in it. Every
// load of the world starts with its vehicles locked.
class VehicleBase : public engine::Component, public framework::IInjectable, public engine::ITriggerListener {
public:
    static constexpr const char* UnlockEffectKey = "VFX_Food_Glow";

    VehicleBase() = default;
    VehicleBase(const VehicleBase& other);
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<VehicleBase>(*this); }

    void InjectFrom(framework::di::Scope& scope) override;

    std::shared_ptr<framework::SignalBus> SignalBus;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    engine::Weak<engine::GameObject> VFX;
    VehicleType Type = VehicleType::None;
    engine::Weak<engine::GameObject> SitPosition;
    engine::Weak<engine::GameObject> ExitPosition;
    engine::Weak<PlayerControl> Player;
    engine::Weak<engine::Rigidbody> Rigid;
    engine::Weak<engine::Collider> Col;
    engine::Weak<engine::GameObject> Effect;
    bool IsActive = false;
    bool IsAvailable = false;

    // Unlocks the vehicle; its reward spot calls it after a watched advertisement.
    void OnAvailableVehicle();
    virtual void OnEnterVehicle(const OnPlayerEnterVehicle& signal);
    virtual void OnExitVehicle(const OnPlayerExitVehicle& signal);

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void start() override;
    void onDestroy() override;
    // Whether the signal is about this vehicle's kind.
    bool IsMine(const OnPlayerEnterVehicle& signal) const { return signal.Type == Type; }

private:
    engine::AssetHandle vfxHandle_;
    engine::RoutineHandle colliderBack_;
    bool subscribed_ = false;
};

} // namespace game
