#pragma once

#include "framework/di/type_id.h"

namespace game {

class ChooseModeState;
class GameHomeState;
class GameLoseState;
class GamePlayState;
class GameWinState;
class PauseGameState;
class PlayerDieState;

// Every state of the game: the one place a new state is added.
using GameStateFamily = framework::di::TypeList<ChooseModeState, GameHomeState, GameLoseState, GamePlayState,
                                                GameWinState, PauseGameState, PlayerDieState>;

} // namespace game
