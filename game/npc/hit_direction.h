#pragma once

#include "engine/core/math.h"

namespace game {

// Which way a character reacts to a hit, for the animation float "HitReaction": 0 front, 1 back, 2 the dealer on
// the character's right, 3 on its left. theta is the angle between the character's forward and the direction
// to the dealer, in three dimensions; exactly 135 degrees counts as the front, as the reactions were authored.
int HitReactionIndex(engine::Vector3 forward, engine::Vector3 toDealer);

} // namespace game
