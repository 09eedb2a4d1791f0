#pragma once

#include "engine/animation/animator_controller.h"

#include <memory>

namespace game {

// The chef's animation set: every state and float its behaviours ask for, and the special reactions' states.
std::shared_ptr<const engine::AnimatorController> ChefAnimatorController();

} // namespace game
