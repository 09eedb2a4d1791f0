/*
 * Declares the function that builds the boost popup's view under a parent.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupBoostMiniGameTemplate(engine::GameObject& parent);

} // namespace game
