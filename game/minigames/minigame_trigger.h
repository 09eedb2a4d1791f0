#pragma once

#include "engine/animation/animator.h"
#include "engine/physics/collision_listeners.h"
#include "engine/scene/weak.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/world/world_signals.h"

#include <memory>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class PlayerControl;

// The mini-game entrance in the restaurant: walking into it opens the mini-game list. It stays closed until the
// tutorial is complete and while a mini-game runs, and starts the play-time counter that unlocks mini-games.
class MinigameTrigger : public engine::Component, public framework::IInjectable, public engine::ITriggerListener {
public:
    // The screen manager is taken when the scope has one: a world built without screens still runs its entrance.
    void InjectFrom(framework::di::Scope& scope) override;
    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<LocalDataHandleService> localData,
                std::shared_ptr<framework::IScreenManager> screenManager) {
        signalBus = std::move(bus);
        localDataHandleService = std::move(localData);
        screenManager_ = std::move(screenManager);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    engine::Weak<PlayerControl> Player;
    // Its own trigger and animator when none is set.
    engine::Weak<engine::Collider> Col;
    engine::Weak<engine::Animator> Anim;

    void SwitchOn();
    void SwitchOff();
    bool IsOpen() const;
    void onTriggerEnter(engine::Collider& other) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    void OnEndMiniGame(const OnEndMiniGameSignal&) { SwitchOn(); }
    void OnStartTransition(const StartTransitionMiniGame&) { SwitchOff(); }
    void OnTutorialComplete() { SwitchOn(); }
    void StartCounter();

    std::shared_ptr<framework::IScreenManager> screenManager_;
    bool subscribed_ = false;
    bool counterSubscribed_ = false;
};

// Hides scene objects while a mini-game is on show, and shows them again when it is over.
class MiniGameControl : public framework::InjectableComponent<MiniGameControl> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::vector<engine::Weak<engine::GameObject>> DisableObjects;

    void OnEndTransition();
    void OnComplete();

protected:
    void start() override;
    void onDestroy() override;

private:
    void SetShown(bool shown);
    bool subscribed_ = false;
};

} // namespace game
