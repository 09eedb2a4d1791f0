/*
 * Checks the path from a pressed button to the vehicle it controls, with no physics or driving.
 * The fixture builds a signal bus, two button layouts and one controller; a test fires an enter or
 * exit signal to choose the vehicle, calls a button's pointer handlers and reads what arrived in
 * the car or glider. The enter signal has to come before a press, since the controller passes
 * input on only to the vehicle last entered.
 */
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "framework/scope_helpers.h"
#include "framework/signals/signal_bus.h"
#include "framework/test_scope.h"
#include "game/vehicles/car_controller.h"
#include "game/vehicles/glider_controller.h"
#include "game/vehicles/vehicle_input_controller.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The heads-up display's vehicle buttons with a car and a glider that are never driven: only what the
// presses write is looked at.
class VehicleButtons : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& scopeObject = engine.createObject("Scope");
        scopeObject.addComponent<framework::testing::TestScope>(
            [](framework::di::ContainerBuilder& b) { framework::testing::registerKernel(b); });
        // The scope gets a frame to build its container before the bus is resolved from it.
        engine.step();
        bus = scopeObject.getComponent<framework::testing::TestScope>()->Container().Resolve<framework::SignalBus>();
        engine::GameObject& root = engine.createObject("VehicleInput");
        // The test never assigns the controller's layout pointers, though it reads them later, so
        // these names and their place under the root matter.
        engine::GameObject& carLayout = engine.createObject("LayoutInputCar", &root);
        engine::GameObject& gliderLayout = engine.createObject("LayoutInputGlider", &root);
        // Four buttons belong to the car and one to the glider, each under its own layout, so
        // hiding a layout takes its buttons along.
        for (auto [input, layout] : {std::pair{VehicleInput::Left, &carLayout}, std::pair{VehicleInput::Right, &carLayout},
                                     std::pair{VehicleInput::Gas, &carLayout}, std::pair{VehicleInput::Brake, &carLayout},
                                     std::pair{VehicleInput::Spin, &gliderLayout}}) {
            auto& button = engine.createObject("Button", layout).addComponent<VehicleButtonInput>();
            button.Input = input;
            buttons.push_back(&button);
        }
        controller = &root.addComponent<VehicleInputController>();
        // The bus is handed over directly because nothing is injected in this fixture.
        controller->Init(bus);
        car = &engine.createObject("Car").addComponent<CarController>();
        glider = &engine.createObject("Glider").addComponent<GliderController>();
        engine.step();
    }

    VehicleButtonInput& button(VehicleInput input) {
        for (auto* b : buttons) {
            if (b->Input == input) {
                return *b;
            }
        }
        // Ends the test with an exception when no button carries the input, instead of returning a
        // reference to nothing.
        throw std::logic_error("no button");
    }
    // Calls the handler itself with empty pointer data, so neither screen position nor what covers
    // the button plays a part.
    void press(VehicleInput input) { button(input).onPointerDown({}); }
    void release(VehicleInput input) { button(input).onPointerUp({}); }

    // Declared first and therefore destroyed last; the raw pointers below refer to components of
    // objects created through it.
    engine::Engine engine;
    std::shared_ptr<framework::SignalBus> bus;
    std::vector<VehicleButtonInput*> buttons;
    VehicleInputController* controller = nullptr;
    CarController* car = nullptr;
    GliderController* glider = nullptr;
};

TEST_F(VehicleButtons, TheCarButtonsSteerAndDriveTheCarEnteredAndShowOnlyItsSet) {
    bus->Fire(OnPlayerEnterVehicle{car, VehicleType::Car});
    EXPECT_TRUE(controller->LayoutInputCar->activeSelf());
    EXPECT_FALSE(controller->LayoutInputGlider->activeSelf());
    // Each row gives the axes expected while the button is held: Brake, for example, gives move -1
    // and steer 0.
    const struct {
        VehicleInput input;
        float move;
        float steer;
    } cases[] = {{VehicleInput::Gas, 1, 0}, {VehicleInput::Brake, -1, 0}, {VehicleInput::Left, 0, -1},
                 {VehicleInput::Right, 0, 1}};
    for (const auto& c : cases) {
        press(c.input);
        EXPECT_FLOAT_EQ(car->moveInput, c.move) << static_cast<int>(c.input);
        EXPECT_FLOAT_EQ(car->steerInput, c.steer) << static_cast<int>(c.input);
        EXPECT_TRUE(button(c.input).IsPressed);
        // Letting go must bring both axes back to zero, which also gives the next row a clean
        // start.
        release(c.input);
        EXPECT_FLOAT_EQ(car->moveInput, 0.0f);
        EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
        EXPECT_FALSE(button(c.input).IsPressed);
    }
}

// Car presses with a glider, or after the exit, and a spin with no glider are ignored.
TEST_F(VehicleButtons, PressesWithNoVehicleOfTheirKindAreIgnored) {
    // No vehicle has been entered yet, so these two presses must simply pass without harm.
    press(VehicleInput::Gas);
    press(VehicleInput::Spin);
    bus->Fire(OnPlayerEnterVehicle{glider, VehicleType::Glider});
    EXPECT_TRUE(controller->LayoutInputGlider->activeSelf());
    EXPECT_FALSE(controller->LayoutInputCar->activeSelf());
    // The car still exists but the glider is the one entered, so its steering must stay at zero.
    press(VehicleInput::Left);
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
    press(VehicleInput::Spin);
    EXPECT_TRUE(glider->spinningOut);

    bus->Fire(OnPlayerEnterVehicle{car, VehicleType::Car});
    // The exit must make the controller let go of the car; otherwise Gas would still set its move
    // input to 1.
    bus->Fire(OnPlayerExitVehicle{});
    press(VehicleInput::Gas);
    EXPECT_FLOAT_EQ(car->moveInput, 0.0f);
}

// With a delay of 1 s the fill image starts at 1 and runs down: after 0.5 s it is near 0.5, and
// after 1.1 s the button accepts a press again. The press made during the wait never reaches the
// controller's subscribers, so the count stays at 1.
TEST_F(VehicleButtons, AButtonWithACooldownWaitsBeforeItPressesAgain) {
    engine::GameObject& fill = engine.createObject("Cooldown", &button(VehicleInput::Spin).gameObject());
    auto& image = fill.addComponent<engine::Image>();
    VehicleButtonInput& spin = button(VehicleInput::Spin);
    spin.Visual = &image;
    spin.DelayTimePress = 1.0f;
    bus->Fire(OnPlayerEnterVehicle{glider, VehicleType::Glider});
    // Declared before the subscription, whose handler refers to it, so that it outlives the
    // handle.
    int spins = 0;
    auto counted = controller->ActionInputDown.subscribe([&](VehicleInput, float, bool) { ++spins; });
    press(VehicleInput::Spin);
    EXPECT_FALSE(spin.CanPress);
    EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
    press(VehicleInput::Spin);
    EXPECT_EQ(spins, 1);
    engine.runSeconds(0.5);
    EXPECT_NEAR(image.fillAmount, 0.5f, 0.05f);
    engine.runSeconds(0.6);
    EXPECT_TRUE(spin.CanPress);
    press(VehicleInput::Spin);
    EXPECT_EQ(spins, 2);
}

} // namespace
} // namespace game
