#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Throwing; ends when the throw animation has played to its end.
class ThrowState : public IPlayerState {
public:
    explicit ThrowState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "ThrowState"; }

    PlayerControl& player;
};

} // namespace game
