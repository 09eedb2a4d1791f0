#pragma once

// The world's signals now live with the world; kept so that older includes still find them.
#include "game/world/world_signals.h"
