/*
 * Declares the builders for the shop popup and its item cell.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupDecorTemplate(engine::GameObject& parent);
void DecorElementTemplate(engine::GameObject& root);

} // namespace game
