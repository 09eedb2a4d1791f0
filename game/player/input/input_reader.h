#pragma once

#include "engine/core/math.h"
#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "game/player/input/player_input.h"

#include <memory>

namespace engine {
class InputSystem;
}

namespace game {

// The player's input as plain events, from the map "CharacterControls": the stick on every change (release
// included, as zero), the buttons when performed, and the fly button both ways. A data asset shared by whoever
// references it; its action set is made on the first enable and lives as long as the reader.
class InputReader : public PlayerInput::ICharacterControlsActions {
public:
    explicit InputReader(engine::InputSystem& system) : system_(&system) {}
    InputReader(const InputReader&) = delete;
    InputReader& operator=(const InputReader&) = delete;

    // What a data asset does when it is loaded and unloaded.
    void OnEnable();
    void OnDisable();

    void EnableAllInput();
    void DisableAllInput();

    double DoubleJumpThreshold = 500.0;
    bool IsFlyPressed = false;
    // The last stick value came from the keyboard, whose keys are a stick pulled all the way.
    bool IsMoveFromKeyboard = false;

    engine::Event<engine::Vector2> MoveEvent;
    engine::Event<> JumpEvent;
    engine::Event<> PickupEvent;
    engine::Event<> ThrowEvent;
    engine::Event<> AttackEvent;
    engine::Event<> FlyUpEvent;
    engine::Event<> FlyDownEvent;

    PlayerInput* playerInput() const { return playerInput_.get(); }

    void OnMove(const PlayerInput::Context& context) override;
    void OnJump(const PlayerInput::Context& context) override;
    void OnPickup(const PlayerInput::Context& context) override;
    void OnThrow(const PlayerInput::Context& context) override;
    void OnAttack(const PlayerInput::Context& context) override;
    void OnLook(const PlayerInput::Context& context) override;
    void OnFly(const PlayerInput::Context& context) override;

private:
    engine::InputSystem* system_;
    std::unique_ptr<PlayerInput> playerInput_;
};

} // namespace game
