/*
 * Declares the function that builds the play display under a parent.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupPlayMiniGameTemplate(engine::GameObject& parent);

} // namespace game
