/*
 * Passes input actions on as plain events. OnEnable creates the action set, registers this object
 * for its callbacks and enables the map; from then on the On methods raise their matching events,
 * apart from OnLook, which does nothing.
 */
#include "game/player/input/input_reader.h"

#include "engine/log/log.h"

namespace game {

void InputReader::OnEnable() {
    // A later enable reuses the set, so the callbacks are registered once.
    if (!playerInput_) {
        playerInput_ = std::make_unique<PlayerInput>(*system_);
        playerInput_->CharacterControls().SetCallbacks(this);
    }
    playerInput_->CharacterControls().Enable();
}

void InputReader::OnDisable() {
    if (playerInput_) {
        playerInput_->CharacterControls().Disable();
    }
}

void InputReader::EnableAllInput() {
    OnEnable();
}

void InputReader::DisableAllInput() {
    OnDisable();
}

void InputReader::OnMove(const PlayerInput::Context& context) {
    IsMoveFromKeyboard = context.control.starts_with("<keyboard>");
    MoveEvent(context.readValue<engine::Vector2>());
}

void InputReader::OnJump(const PlayerInput::Context& context) {
    // Only the performed phase counts, so the other phases of a press do not raise the event
    // again.
    if (context.performed()) {
        JumpEvent();
    }
}

void InputReader::OnPickup(const PlayerInput::Context& context) {
    if (context.performed()) {
        PickupEvent();
    }
}

void InputReader::OnThrow(const PlayerInput::Context& context) {
    if (context.performed()) {
        ThrowEvent();
    }
}

void InputReader::OnAttack(const PlayerInput::Context& context) {
    if (context.performed()) {
        AttackEvent();
    }
}

// Looking around belongs to the camera's own drag area.
void InputReader::OnLook(const PlayerInput::Context&) {}

void InputReader::OnFly(const PlayerInput::Context& context) {
    if (context.performed()) {
        // The event goes out before the flag changes, so a handler run within this call still
        // reads the old IsFlyPressed.
        FlyUpEvent();
        IsFlyPressed = true;
        engine::log::info("IsFlyingUp");
    } else if (context.canceled()) {
        FlyDownEvent();
        IsFlyPressed = false;
        engine::log::info("IsFlyingDown");
    }
}

} // namespace game
