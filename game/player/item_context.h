#pragma once

#include "engine/scene/component.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/context_action_type.h"

#include <memory>

namespace game {

// Carries one context action, set in the editor, for whoever fires it.
class ItemContext : public framework::InjectableComponent<ItemContext, engine::CloneableComponent<ItemContext>> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }
    ::game::ContextActionType ContextActionType() const { return contextActionType; }

    std::shared_ptr<framework::SignalBus> signalBus;
    ::game::ContextActionType contextActionType = ::game::ContextActionType::None;
};

} // namespace game
