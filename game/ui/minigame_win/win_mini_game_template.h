/*
 * Declares the function that builds the mini-game win popup under a parent.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupWinMiniGameTemplate(engine::GameObject& parent);

} // namespace game
