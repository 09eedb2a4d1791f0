#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Standing: hands over to Move as soon as the stick is pressed.
class IdleState : public IPlayerState {
public:
    explicit IdleState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "IdleState"; }

    PlayerControl& player;
};

} // namespace game
