/*
 * Runs a pad's trip from trigger to arrival, driven by signals on the shared bus. Entering the
 * trigger offers the button and remembers the rat in Player; the start signal then hides the UI
 * and launches a timed routine that moves the rat and hands over to Complete(), which brings the
 * UI back. The start signal is ignored by a pad whose Player is empty, so only the pad holding the
 * rat acts. NavigationControl is separate and just activates two objects.
 */
#include "game/world/teleport.h"

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "game/items/grabbable_item.h"
#include "game/player/player_control.h"
#include "game/player/player_item_handler.h"
#include "game/progress/quest_service.h"
#include "game/shell/signals/context_signals.h"
#include "game/tables/game_constants.h"

namespace game {

namespace {
constexpr double kTeleportSeconds = 2.0;
} // namespace

void Teleport::start() {
    if (signalBus) {
        signalBus->Subscribe<&Teleport::OnStartTeleport>(this);
        subscribed_ = true;
    }
}

void Teleport::onDestroy() {
    // subscribed_ is set only when start() found a bus, so this test also guards the signalBus
    // pointer.
    if (subscribed_) {
        signalBus->TryUnsubscribe<&Teleport::OnStartTeleport>(this);
    }
}

PlayerControl* Teleport::FindPlayer(engine::GameObject& object) const {
    // The cast gives null for a missing or different locator; the search then falls back to the
    // object itself and last to its parents, which covers a collider on a child of the rat.
    if (auto* cached = dynamic_cast<ComponentLocatorService*>(componentLocator.get())) {
        if (auto* found = cached->GetComponent<PlayerControl>(&object)) {
            return found;
        }
    }
    if (auto* found = object.getComponent<PlayerControl>()) {
        return found;
    }
    return object.getComponentInParent<PlayerControl>();
}

void Teleport::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != ObjectTag::PlayerTag || !signalBus) {
        return;
    }
    signalBus->Fire(OnContextActiveButtonSignal{ButtonType::Teleport});
    signalBus->Fire(OnSetUpTeleport{TeleportName});
    if (!Player) {
        Player = FindPlayer(other.gameObject());
    }
}

void Teleport::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag() != ObjectTag::PlayerTag || !signalBus) {
        return;
    }
    signalBus->Fire(OnContextDeactivateButtonSignal{ButtonType::Teleport});
    Player = nullptr;
}

void Teleport::OnStartTeleport(const game::OnStartTeleport&) {
    PlayerControl* rat = Player.get();
    if (!rat) {
        return;
    }
    signalBus->Fire(OnContextDeactivateButtonSignal{ButtonType::Teleport});
    signalBus->Fire(RemoveNpcTarget{});
    if (uiService) {
        uiService->HideAllUICache();
    }
    // A second start during the wait drops the first run, so the 2 s begin again.
    teleport_.stop();
    engine::Weak<PlayerControl> traveller(rat);
    teleport_ = engine::startRoutine(*this, [this, traveller](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(kTeleportSeconds, engine::TimeKind::Scaled, token);
        PlayerControl* arriving = traveller.get();
        if (!arriving) {
            co_return;
        }
        // Without a target the rat stays where it is, but Complete() still runs, so the UI hidden
        // at the start is shown again.
        if (engine::GameObject* point = TeleportPoint.get()) {
            arriving->transform().setPositionAndRotation(point->transform().position(),
                                                         point->transform().rotation());
        }
        Complete(*arriving);
    });
}

void Teleport::Complete(PlayerControl& rat) {
    if (uiService) {
        uiService->ShowCachedUI();
    }
    signalBus->Fire(OnCompleteTeleport{});
    signalBus->Fire(OnEnableCulling{cullingPosition});
    PlayerItemHandler* hands = rat.itemHandler();
    GrabbableItem* held = hands ? hands->CurrentItem.get() : nullptr;
    if (held && held->itemType == ItemType::Food && questService) {
        questService->BringFoodThoughTeleport();
    }
}

void NavigationControl::start() {
    // The markers themselves are the platform's: here they are only switched on.
    if (engine::GameObject* system = navigationSystem.get()) {
        system->setActive(true);
    }
    if (engine::GameObject* canvas = navigationCanvas.get()) {
        canvas->setActive(true);
    }
}

} // namespace game
