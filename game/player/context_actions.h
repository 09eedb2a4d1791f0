#pragma once

#include "engine/events/event.h"
#include "game/player/context_action_type.h"
#include "game/shell/signals/button_type.h"

namespace game {

// The rat's context actions as the heads-up display and the keyboard reach them: which context buttons the
// scanner offers now, the one action the context key performs now (None when there is none), and a tap. The
// buttons' own show and hide signals stay the display's road; this is the same state, asked for.
class IContextActions {
public:
    virtual ~IContextActions() = default;
    virtual bool IsOffered(ButtonType button) const = 0;
    virtual ContextActionType CurrentAction() const = 0;
    // What a button tap does: the action goes on the bus for everyone who carries it out.
    virtual void Perform(ContextActionType action) = 0;

    // Raised with the new current action each time it changes.
    engine::Event<ContextActionType> CurrentActionChanged;
};

} // namespace game
