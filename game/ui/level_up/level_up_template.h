/*
 * Declares the builder for the level-up popup's view.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupLevelUpTemplate(engine::GameObject& parent);

} // namespace game
