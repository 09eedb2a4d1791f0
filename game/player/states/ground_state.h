#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Landing: passes to Idle at once, from inside its entry.
class GroundState : public IPlayerState {
public:
    explicit GroundState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "GroundState"; }

    PlayerControl& player;
};

} // namespace game
