/*
 * Declares a template function that takes a parent object and returns an object, and another that
 * works on a given root.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupWeaponTemplate(engine::GameObject& parent);
void WeaponItemViewTemplate(engine::GameObject& root);

} // namespace game
