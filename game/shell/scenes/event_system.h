#pragma once

#include "engine/ui/event_system.h"

namespace game {

// The engine's input event system, which the game's scope makes from its "EventSystem" template.
using EventSystem = engine::EventSystem;

} // namespace game
