#pragma once

#include "game/shell/signals/button_type.h"

namespace game {

// Shows a context button on the heads-up display.
struct OnContextActiveButtonSignal {
    OnContextActiveButtonSignal() = default;
    explicit OnContextActiveButtonSignal(ButtonType type) : type(type) {}
    ButtonType type = ButtonType::Grab;
};

// Hides a context button.
struct OnContextDeactivateButtonSignal {
    OnContextDeactivateButtonSignal() = default;
    explicit OnContextDeactivateButtonSignal(ButtonType type) : type(type) {}
    ButtonType type = ButtonType::Grab;
};

struct OnDecorContext {
    bool IsActive = false;
};

struct NoticeAchievementSignal {
    bool IsNotice = false;
};

} // namespace game
