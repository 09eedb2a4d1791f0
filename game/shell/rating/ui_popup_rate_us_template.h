#pragma once

#include "engine/scene/game_object.h"

namespace game {

// The rate-us popup's view template: the panel with the text, five star buttons and the close button.
engine::GameObject& UIPopupRateUsTemplate(engine::GameObject& parent);

} // namespace game
