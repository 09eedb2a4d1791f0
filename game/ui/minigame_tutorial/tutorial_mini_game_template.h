/*
 * Declares the function that builds the mini-game tutorial popup under a parent object.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupTutorialMiniGameTemplate(engine::GameObject& parent);

} // namespace game
