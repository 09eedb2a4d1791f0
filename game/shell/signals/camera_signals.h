/*
 * Defines the signals about the player's camera as plain values whose defaults apply when a sender
 * sets nothing.
 */
#pragma once

#include "engine/scene/weak.h"
#include "game/player/camera_player_state.h"

namespace engine {
class Component;
}

namespace game {

class SwitchCameraControl;

// The player's orbit camera and its owner.
struct SetUpCameraMoveSignal {
    engine::Weak<engine::Component> Camera;
    // The type is qualified because the member bears the same name.
    engine::Weak<game::SwitchCameraControl> SwitchCameraControl;
};

struct SwitchCameraSignal {
    SwitchCameraSignal() = default;
    // Explicit, so a bare state does not turn into a signal unnoticed.
    explicit SwitchCameraSignal(CameraPlayerState state) : State(state) {}
    CameraPlayerState State = CameraPlayerState::Default;
};

struct CameraEffectSignal {};

struct CameraSpeedEffectSignal {
    bool IsEnable = false;
};

struct OnChangeSensitive {
    OnChangeSensitive() = default;
    explicit OnChangeSensitive(float value) : Value(value) {}
    float Value = 0.0f;
};

} // namespace game
