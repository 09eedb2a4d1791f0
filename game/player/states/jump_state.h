#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Rising from a jump; becomes Fall when the rat starts to sink.
class JumpState : public IPlayerState {
public:
    explicit JumpState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "JumpState"; }

    PlayerControl& player;
};

} // namespace game
