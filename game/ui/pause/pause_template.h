/*
 * Declares the builder that adds the pause popup's view under a parent.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupPauseTemplate(engine::GameObject& parent);

} // namespace game
