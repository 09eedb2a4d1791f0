/*
 * Links the on-screen vehicle buttons to the car or glider they act on. Each button carries one
 * VehicleInput and a weak reference to its controller, while the controller holds weak references
 * to the buttons, so neither side keeps the other alive. An input travels as three values, the
 * VehicleInput, a float and a bool, and the two events and the private handlers share that shape.
 * Both components write their own copy constructor, which takes over the configuration and leaves
 * the run-time links behind.
 */
#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "framework/signals/signal_bus.h"
#include "game/player/player_signals.h"
#include "game/ui/gameplay/gameplay_popups.h"

#include <boost/describe/enum.hpp>
#include <memory>
#include <vector>

namespace game {

class CarController;
class GliderController;
class VehicleButtonInput;

enum class VehicleInput : std::int32_t { None = 0, Left = 1, Right = 2, Gas = 3, Brake = 4, Spin = 5 };
// Gives Boost.Describe the enumerators by name. A new input has to be added here as well as to the
// enum, or code that walks the description will not see it.
BOOST_DESCRIBE_ENUM(VehicleInput, None, Left, Right, Gas, Brake, Spin)

// The car's and the glider's on-screen buttons on the heads-up display: it shows the set of the vehicle entered
// and feeds the presses into it. A press with no vehicle of its kind to act on is ignored.
class VehicleInputController : public engine::Component, public IVehicleInputController {
public:
    VehicleInputController() = default;
    // Only Type and the two layouts are taken over. The bus, the events, the button list, the
    // current vehicles and the connections start empty and subscribed_ starts false, so a clone
    // has to be set up itself and never counts as subscribed through its source.
    VehicleInputController(const VehicleInputController& other)
        : engine::Component(other), Type(other.Type), LayoutInputCar(other.LayoutInputCar),
          LayoutInputGlider(other.LayoutInputGlider) {}
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<VehicleInputController>(*this);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Event<VehicleInput, float, bool> ActionInputDown;
    engine::Event<VehicleInput, float, bool> ActionInputUp;
    std::vector<engine::Weak<VehicleButtonInput>> Buttons;
    VehicleType Type = VehicleType::None;
    engine::Weak<engine::GameObject> LayoutInputCar;
    engine::Weak<engine::GameObject> LayoutInputGlider;
    // Weak, since the controller does not own the vehicles: one destroyed while it is current
    // reads as null, so test the reference before each use.
    engine::Weak<CarController> currentCar;
    engine::Weak<GliderController> currentGlider;

    void Init(std::shared_ptr<framework::SignalBus> bus) override;
    void Init();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void OnEnterVehicle(const OnPlayerEnterVehicle& signal);
    void OnExitVehicle(const OnPlayerExitVehicle&) { currentCar = {}; }
    void OnInputDown(VehicleInput input, float value, bool pressed);
    void OnInputUp(VehicleInput input, float value, bool pressed);
    void WriteCar(VehicleInput input, float value);

    engine::Connection down_;
    engine::Connection up_;
    bool subscribed_ = false;
};

// One on-screen vehicle button; a cooldown, shown by its fill, keeps it from being pressed again too soon.
class VehicleButtonInput : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    VehicleButtonInput() = default;
    // Copies what the button is, not what it is doing: a clone of a button in the middle of its
    // cooldown starts with CanPress true, IsPressed false and a tween of its own. InputController
    // and Visual stay empty until they are set on the clone.
    VehicleButtonInput(const VehicleButtonInput& other)
        : engine::Component(other), Input(other.Input), DelayTimePress(other.DelayTimePress) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<VehicleButtonInput>(*this); }

    engine::Weak<VehicleInputController> InputController;
    VehicleInput Input = VehicleInput::None;
    engine::Weak<engine::Image> Visual;
    float DelayTimePress = 0.0f;
    bool CanPress = true;
    bool IsPressed = false;

    void Init();
    void ResetButton();
    void onPointerDown(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    void awake() override;

private:
    engine::Tween cooldown_;
};

} // namespace game
