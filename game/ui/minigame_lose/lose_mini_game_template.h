/*
 * Declares the function that builds the lost mini-game popup under a parent.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupLoseMiniGameTemplate(engine::GameObject& parent);

} // namespace game
