/*
 * Turns presses of on-screen buttons into input for the vehicle being driven. A VehicleButtonInput
 * raises the controller's down or up event, and the controller writes to the car or starts the
 * glider's spin. The enter signal picks the target and the matching layout, and resets the
 * buttons. Init has to run with a bus before the first ride, while the event subscriptions last
 * only as long as the controller is enabled.
 */
#include "game/vehicles/vehicle_input_controller.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_runner.h"
#include "game/vehicles/car_controller.h"
#include "game/vehicles/glider_controller.h"

namespace game {

// Also run by Init: the display hands over the bus while the drive group, and so this object, is still hidden.
void VehicleInputController::awake() {
    // This can run more than once, so the list is emptied first to keep buttons from appearing
    // twice.
    Buttons.clear();
    // The argument includes inactive children, which matters because a layout may be hidden at
    // this point.
    for (auto* button : gameObject().getComponentsInChildren<VehicleButtonInput>(true)) {
        Buttons.emplace_back(button);
    }
    if (!LayoutInputCar) {
        LayoutInputCar = gameObject().findChild("LayoutInputCar");
    }
    if (!LayoutInputGlider) {
        LayoutInputGlider = gameObject().findChild("LayoutInputGlider");
    }
}

void VehicleInputController::Init(std::shared_ptr<framework::SignalBus> bus) {
    signalBus = std::move(bus);
    Init();
}

void VehicleInputController::Init() {
    awake();
    // Init may be called again; the flag keeps the signal handlers from being subscribed a second
    // time.
    if (signalBus && !subscribed_) {
        signalBus->Subscribe<&VehicleInputController::OnEnterVehicle>(this);
        signalBus->Subscribe<&VehicleInputController::OnExitVehicle>(this);
        subscribed_ = true;
    }
    for (const auto& weak : Buttons) {
        if (VehicleButtonInput* button = weak.get()) {
            // Set before the button's own Init, which then has no need to search its parents.
            button->InputController = this;
            button->Init();
        }
    }
}

void VehicleInputController::onEnable() {
    down_ = ActionInputDown.subscribe(
        [this](VehicleInput input, float value, bool pressed) { OnInputDown(input, value, pressed); });
    up_ = ActionInputUp.subscribe(
        [this](VehicleInput input, float value, bool pressed) { OnInputUp(input, value, pressed); });
}

void VehicleInputController::onDisable() {
    // Assigning an empty subscription drops the old one, so a disabled controller no longer reacts
    // to its buttons.
    down_ = {};
    up_ = {};
}

void VehicleInputController::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&VehicleInputController::OnEnterVehicle>(this);
        signalBus->TryUnsubscribe<&VehicleInputController::OnExitVehicle>(this);
    }
}

void VehicleInputController::OnEnterVehicle(const OnPlayerEnterVehicle& signal) {
    VehicleBase* vehicle = signal.Vehicle.get();
    // At most one of the two casts succeeds, and a missing vehicle makes both null, so input for
    // the other kind falls through the null checks.
    currentCar = dynamic_cast<CarController*>(vehicle);
    currentGlider = dynamic_cast<GliderController*>(vehicle);
    Type = signal.Type;
    engine::GameObject* car = LayoutInputCar.get();
    engine::GameObject* glider = LayoutInputGlider.get();
    if (car) {
        car->setActive(Type == VehicleType::Car);
    }
    if (glider) {
        glider->setActive(Type == VehicleType::Glider);
    }
    if (Type == VehicleType::None) {
        currentCar = {};
        currentGlider = {};
    }
    for (const auto& weak : Buttons) {
        if (VehicleButtonInput* button = weak.get()) {
            // A cooldown left from the previous ride must not block the first press of this one.
            button->ResetButton();
        }
    }
}

// Buttons send 1 when pressed and 0 when released, so Left sets steerInput to -1 and then back to
// 0, and Brake does the same to moveInput. The same code therefore serves both events.
void VehicleInputController::WriteCar(VehicleInput input, float value) {
    CarController* car = currentCar.get();
    if (!car) {
        return; // a glider, or the car already left
    }
    switch (input) {
    case VehicleInput::Left:
        car->steerInput = -value;
        break;
    case VehicleInput::Right:
        car->steerInput = value;
        break;
    case VehicleInput::Gas:
        car->moveInput = value;
        break;
    case VehicleInput::Brake:
        car->moveInput = -value;
        break;
    default:
        break;
    }
}

void VehicleInputController::OnInputDown(VehicleInput input, float value, bool) {
    // A spin is a single action on the press; OnInputUp skips its release.
    if (input == VehicleInput::Spin) {
        if (GliderController* glider = currentGlider.get()) {
            glider->SpinOut();
        }
        return;
    }
    WriteCar(input, value);
}

void VehicleInputController::OnInputUp(VehicleInput input, float value, bool) {
    if (input != VehicleInput::Spin) {
        WriteCar(input, value);
    }
}

void VehicleButtonInput::awake() {
    if (!Visual) {
        if (engine::GameObject* fill = gameObject().findChild("Cooldown")) {
            Visual = fill->getComponent<engine::Image>();
        }
    }
}

void VehicleButtonInput::Init() {
    // Covers a button that was not set up by the controller; inactive parents are searched too.
    if (!InputController) {
        InputController = gameObject().getComponentInParent<VehicleInputController>(true);
    }
    ResetButton();
}

void VehicleButtonInput::ResetButton() {
    // Stopped first, since a running fade would overwrite the fill set below.
    cooldown_.kill();
    if (engine::Image* fill = Visual.get()) {
        fill->fillAmount = 0.0f;
    }
    // The fade that would have set this at its end has just been killed.
    CanPress = true;
    IsPressed = false;
}

void VehicleButtonInput::onPointerDown(const engine::PointerEventData&) {
    if (!CanPress) {
        return;
    }
    if (!InputController) {
        InputController = gameObject().getComponentInParent<VehicleInputController>(true);
    }
    // The cooldown needs both an image and a positive delay; without either, the button can be
    // pressed again at once. With a delay of 2 seconds the fill stands at 0.75 after half a
    // second, and presses are ignored until it has run out.
    if (engine::Image* fill = Visual.get(); fill && DelayTimePress > 0.0f) {
        CanPress = false;
        fill->fillAmount = 1.0f;
        // The button may be destroyed while the fade runs, so the callbacks check a weak
        // reference.
        engine::Weak<VehicleButtonInput> self(this);
        cooldown_.kill();
        cooldown_ = engine().tweens()
                        .fromTo(1.0f, 0.0f, DelayTimePress,
                                [self](const float& v) {
                                    if (self && self->Visual) {
                                        self->Visual->fillAmount = v;
                                    }
                                })
                        .setEase(engine::Ease::Linear)
                        .onComplete([self] {
                            if (self) {
                                self->CanPress = true;
                            }
                        });
    }
    IsPressed = true;
    if (VehicleInputController* controller = InputController.get()) {
        controller->ActionInputDown.raise(Input, 1.0f, true);
    }
}

// The release is passed on even when CanPress refused the press or the cooldown is still running,
// so gas, brake and steering return to 0 when the finger lifts.
void VehicleButtonInput::onPointerUp(const engine::PointerEventData&) {
    IsPressed = false;
    if (!InputController) {
        InputController = gameObject().getComponentInParent<VehicleInputController>(true);
    }
    if (VehicleInputController* controller = InputController.get()) {
        controller->ActionInputUp.raise(Input, 0.0f, false);
    }
}

} // namespace game
