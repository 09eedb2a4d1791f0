#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupMiniGameTemplate(engine::GameObject& parent);
// The list cell, as the asset store keeps it for the pool.
void MiniGameItemViewTemplate(engine::GameObject& root);

} // namespace game
