#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Thrusting up with the jetpack while the fly button is held and fuel lasts.
class FlyUpState : public IPlayerState {
public:
    explicit FlyUpState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "FlyUpState"; }

    PlayerControl& player;
};

} // namespace game
