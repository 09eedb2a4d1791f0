/*
 * Works the mini-game entrance and the switch for scene objects, both driven by bus signals. The
 * entrance keeps its open state in its collider: it starts closed, opens on the tutorial's
 * completion or a mini-game's end, and closes when a transition starts. A player on foot who
 * enters it while it is open gets the mini-game list. The switch hides its objects once the
 * transition has ended and shows them again on completion.
 */
#include "game/minigames/minigame_trigger.h"

#include "engine/physics/collider.h"
#include "framework/di/container.h"
#include "engine/scene/game_object.h"
#include "game/minigames/mini_game_items.h"
#include "game/player/player_control.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"
#include "game/ui/minigame_list/mini_game_presenter.h"

namespace game {

void MinigameTrigger::InjectFrom(framework::di::Scope& scope) {
    // Stays null when the scope has no screen manager, and onTriggerEnter then opens nothing.
    std::shared_ptr<framework::IScreenManager> screens;
    scope.TryResolve(screens);
    Inject(scope.Resolve<framework::SignalBus>(), scope.Resolve<LocalDataHandleService>(), std::move(screens));
}

void MinigameTrigger::start() {
    if (!Col) {
        Col = gameObject().getComponent<engine::Collider>();
    }
    if (!Anim) {
        Anim = gameObject().getComponent<engine::Animator>();
    }
    if (!signalBus) {
        return;
    }
    signalBus->TrySubscribe<&MinigameTrigger::OnEndMiniGame>(this);
    signalBus->TrySubscribe<&MinigameTrigger::OnStartTransition>(this);
    // Has to follow the look-ups above: SwitchOff works through Col and Anim, and with both still
    // empty it would switch nothing off.
    SwitchOff();
    signalBus->TrySubscribe<OnTutorialCompleteAll, &MinigameTrigger::OnTutorialComplete>(this);
    subscribed_ = true;
    // A completed tutorial starts the counter at once; otherwise StartCounter waits for the
    // completion signal, and its own flag tells onDestroy to drop that extra subscription.
    if (localDataHandleService && localDataHandleService->tutorialData->TutorialCompleted) {
        signalBus->Fire(StartCounterTimeUnlockMiniGame{});
    } else {
        counterSubscribed_ = signalBus->TrySubscribe<OnTutorialCompleteAll, &MinigameTrigger::StartCounter>(this);
    }
}

void MinigameTrigger::onDestroy() {
    if (!subscribed_ || !signalBus) {
        return;
    }
    signalBus->TryUnsubscribe<&MinigameTrigger::OnEndMiniGame>(this);
    signalBus->TryUnsubscribe<&MinigameTrigger::OnStartTransition>(this);
    signalBus->TryUnsubscribe<OnTutorialCompleteAll, &MinigameTrigger::OnTutorialComplete>(this);
    if (counterSubscribed_) {
        signalBus->TryUnsubscribe<OnTutorialCompleteAll, &MinigameTrigger::StartCounter>(this);
    }
}

void MinigameTrigger::StartCounter() {
    if (signalBus) {
        signalBus->Fire(StartCounterTimeUnlockMiniGame{});
    }
}

void MinigameTrigger::SwitchOn() {
    if (auto* col = Col.get()) {
        col->setEnabled(true);
    }
    if (auto* anim = Anim.get()) {
        anim->setEnabled(true);
    }
}

void MinigameTrigger::SwitchOff() {
    if (auto* col = Col.get()) {
        col->setEnabled(false);
    }
    if (auto* anim = Anim.get()) {
        anim->setEnabled(false);
    }
}

// The collider alone decides: without one the entrance counts as closed, whatever the animator
// does.
bool MinigameTrigger::IsOpen() const {
    const engine::Collider* col = Col.get();
    return col && col->enabled();
}

void MinigameTrigger::onTriggerEnter(engine::Collider& other) {
    if (!IsPlayerCollider(other) || !IsOpen()) {
        return;
    }
    PlayerControl* player = other.gameObject().getComponentInParent<PlayerControl>(true);
    // Stored before the null check, so a collider with no PlayerControl above it clears the
    // earlier player.
    Player = player;
    if (!player) {
        return;
    }
    // A player seated in a vehicle does not get the list.
    if (const PlayerOnVehicle* seat = player->OnVehicle.get(); seat && seat->CurrentVehicle) {
        return;
    }
    if (screenManager_) {
        screenManager_->OpenScreen<MiniGamePresenter>(true, true).forget();
    }
}

void MiniGameControl::start() {
    if (!signalBus) {
        return;
    }
    signalBus->TrySubscribe<EndTransitionMiniGame, &MiniGameControl::OnEndTransition>(this);
    signalBus->TrySubscribe<CompleteMiniGame, &MiniGameControl::OnComplete>(this);
    subscribed_ = true;
}

void MiniGameControl::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<EndTransitionMiniGame, &MiniGameControl::OnEndTransition>(this);
        signalBus->TryUnsubscribe<CompleteMiniGame, &MiniGameControl::OnComplete>(this);
    }
}

void MiniGameControl::SetShown(bool shown) {
    for (auto& object : DisableObjects) {
        // An entry whose object is gone is skipped.
        if (auto* o = object.get()) {
            o->setActive(shown);
        }
    }
}

void MiniGameControl::OnEndTransition() {
    SetShown(false);
}

void MiniGameControl::OnComplete() {
    SetShown(true);
}

} // namespace game
