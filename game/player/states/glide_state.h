/*
 * Declares the gliding state, which works on the player's hub through a reference and so must not
 * outlive it.
 */
#pragma once

#include "game/player/player_state_machine.h"

namespace game {

class PlayerControl;

// Flying the glider.
class GlideState : public IPlayerState {
public:
    explicit GlideState(PlayerControl& hub) : player(hub) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;
    std::string_view Name() const override { return "GlideState"; }

    PlayerControl& player;
};

} // namespace game
