#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/player_signals.h"

#include <memory>

namespace game {

class MovingPlatform;
class PlayerControl;
class SwitchCameraControl;
class VehicleBase;
struct OnPlayerDie;
struct StartTransitionMiniGame;

// The rat's seat: parks the rat on the vehicle it enters, swaps the buttons and points the camera at the
// vehicle, and undoes it all on leaving, on death and at the start of a mini-game.
class PlayerOnVehicle : public engine::Component, public framework::IInjectable {
public:
    PlayerOnVehicle() = default;
    PlayerOnVehicle(const PlayerOnVehicle& other)
        : engine::Component(other), player(other.player), platform(other.platform),
          cameraControl(other.cameraControl) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<PlayerOnVehicle>(*this); }

    void InjectFrom(framework::di::Scope& scope) override;

    std::shared_ptr<framework::SignalBus> signalBus;
    // The vehicle whose entry zone the rat is in; set and cleared by the zone.
    engine::Weak<VehicleBase> CurrentVehicle;
    engine::Weak<PlayerControl> player;
    engine::Weak<engine::Rigidbody> rigid;
    engine::Weak<MovingPlatform> platform;
    engine::Weak<SwitchCameraControl> cameraControl;

protected:
    void start() override;
    void onDestroy() override;

private:
    void OnEnterVehicle();
    void OnExitVehicle();
    void OnStartMiniGame(const StartTransitionMiniGame&) { OnExitVehicle(); }
    void OnDie(const OnPlayerDie&);
    void LookAt(engine::Transform& target);

    bool subscribed_ = false;
};

} // namespace game
