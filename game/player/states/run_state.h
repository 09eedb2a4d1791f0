/*
 * Declares the running state, which works on the player's hub through a reference and so must not
 * outlive it.
 */
#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Running; nothing leads into it.
class RunState : public IPlayerState {
public:
    explicit RunState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "RunState"; }

    PlayerControl& player;
};

} // namespace game
