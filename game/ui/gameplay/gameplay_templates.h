#pragma once

#include "engine/scene/game_object.h"

namespace game {

// The view templates of the heads-up display, the tutorial's coin counter and the teleport popup.
engine::GameObject& GameplayInputViewTemplate(engine::GameObject& parent);
engine::GameObject& UIPopupOnlyCoinTemplate(engine::GameObject& parent);
engine::GameObject& UIPopupUnlockTeleportTemplate(engine::GameObject& parent);

} // namespace game
