#pragma once

// The shell's whole signal vocabulary.
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/camera_signals.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/cutscene_signals.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/progress_signals.h"
#include "game/shell/signals/world_signals.h"
