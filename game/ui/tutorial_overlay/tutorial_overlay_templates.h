#pragma once

#include "engine/scene/game_object.h"

namespace game {

// The tutorial overlay and the speech bubble, built under the screen manager's layer.
engine::GameObject& UIPopupTutorialTemplate(engine::GameObject& parent);
engine::GameObject& UIPopupBubbleChatTemplate(engine::GameObject& parent);

} // namespace game
