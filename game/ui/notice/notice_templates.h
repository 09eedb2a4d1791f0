/*
 * Declares the function that builds the notice layer under a parent object.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupNoticeTemplate(engine::GameObject& parent);

} // namespace game
