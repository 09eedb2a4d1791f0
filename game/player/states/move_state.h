#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Walking camera-relative while the stick is held (or while airborne, throwing or riding).
class MoveState : public IPlayerState {
public:
    explicit MoveState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "MoveState"; }

    PlayerControl& player;
};

} // namespace game
