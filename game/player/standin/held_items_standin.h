#pragma once

// The weapons the player's hub and hand hold; kept under this name for the code that still includes it.
#include "game/weapons/weapon_shot_base.h"
