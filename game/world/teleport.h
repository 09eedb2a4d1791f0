#pragma once

#include "engine/physics/collision_listeners.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/services/component_locator_service.h"
#include "game/shell/services/ui_service.h"
#include "game/shell/signals/world_signals.h"
#include "game/world/world_signals.h"

#include <memory>
#include <string>

namespace game {

class PlayerControl;
class QuestService;

// A teleport pad: while the rat stands in its trigger the heads-up display offers the teleport button; pressed,
// the screen is covered for 2 s and the rat arrives at TeleportPoint, in the room CullingPosition.
class Teleport : public framework::InjectableComponent<Teleport>, public engine::ITriggerListener {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<IUIService> ui,
                std::shared_ptr<QuestService> quests, std::shared_ptr<IComponentLocatorService> locator) {
        signalBus = std::move(bus);
        uiService = std::move(ui);
        questService = std::move(quests);
        componentLocator = std::move(locator);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<IUIService> uiService;
    std::shared_ptr<QuestService> questService;
    std::shared_ptr<IComponentLocatorService> componentLocator;
    engine::Weak<engine::GameObject> TeleportPoint;
    std::string TeleportName;
    CullingPosition cullingPosition = CullingPosition::None;
    engine::Weak<PlayerControl> Player;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void OnStartTeleport(const game::OnStartTeleport& signal);

protected:
    void start() override;
    void onDestroy() override;

private:
    // The rat is captured when the teleport starts: leaving the trigger on arrival forgets `Player` first.
    void Complete(PlayerControl& rat);
    PlayerControl* FindPlayer(engine::GameObject& object) const;

    engine::RoutineHandle teleport_;
    bool subscribed_ = false;
};

// Switches on the on-screen navigation markers: hands them the player's camera and transform and shows them.
class NavigationControl : public engine::CloneableComponent<NavigationControl> {
public:
    engine::Weak<engine::GameObject> navigationSystem;
    engine::Weak<engine::GameObject> navigationCanvas;
    engine::Weak<engine::GameObject> playerCamera;
    engine::Weak<engine::GameObject> player;

protected:
    void start() override;
};

} // namespace game
