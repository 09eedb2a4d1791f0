#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Falling; becomes Ground on the first grounded frame.
class FallState : public IPlayerState {
public:
    explicit FallState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "FallState"; }

    PlayerControl& player;
};

} // namespace game
