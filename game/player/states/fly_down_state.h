#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// The jetpack's slow fall; lands into Idle.
class FlyDownState : public IPlayerState {
public:
    explicit FlyDownState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "FlyDownState"; }

    PlayerControl& player;
};

} // namespace game
