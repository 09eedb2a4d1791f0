#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Driving the car: the car takes the controls.
class RidingState : public IPlayerState {
public:
    explicit RidingState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "RidingState"; }

    PlayerControl& player;
};

} // namespace game
