#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Using the held weapon; lasts the attack timer.
class AttackState : public IPlayerState {
public:
    explicit AttackState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "AttackState"; }

    PlayerControl& player;
};

} // namespace game
