/*
 * Declares the builders for the home screen's view and mode cell.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& HomeScreenViewTemplate(engine::GameObject& parent);
void ModeItemTemplate(engine::GameObject& root);

} // namespace game
