#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/collision_listeners.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/tables/game_enums.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Transform;
}

namespace game {

class PlayerControl;
class TutorialService;

// One numbered step of the tutorial, placed in the world. Every step hears each StartTutorial and runs its own
// lesson when the number is its own; a step whose lesson the saved tutorial flags say is done passes the chain on
// at once (NextStepTutorial with no delay), so a returning player goes through every finished step in a moment.
// The lessons run as the component's routines: an exception ends the routine with a logged error and the chain
// stalls at that step.
class StepByStepTutorial : public framework::InjectableComponent<StepByStepTutorial> {
public:
    void Inject(std::shared_ptr<LocalDataHandleService> localDataHandle, std::shared_ptr<framework::SignalBus> bus,
                std::shared_ptr<framework::IScreenManager> screens, std::shared_ptr<framework::IGameAssets> assets,
                std::shared_ptr<game::TutorialService> service) {
        localData = std::move(localDataHandle);
        signalBus = std::move(bus);
        screenManager = std::move(screens);
        gameAssets = std::move(assets);
        tutorialService = std::move(service);
    }

    std::shared_ptr<LocalDataHandleService> localData;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<framework::IScreenManager> screenManager;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    std::shared_ptr<game::TutorialService> tutorialService;
    std::int32_t TutorialStep = 1;

    // This step's lesson, or its passing on.
    virtual void StartTutorial() {}

protected:
    void start() override;
    void onDestroy() override;

    TutorialData& Flags() const { return *localData->tutorialData; }
    void PassOn();
    void OpenBubble(const std::string& key, bool clickable);
    void OpenOverlay(TutorialType type);
    // Opens the heads-up display; the task ends when it has opened.
    engine::Task<void> OpenHud();
    // The rat's hub, or an error (the rat has not announced itself).
    PlayerControl& Player() const;
    engine::Transform& PlayerTransform() const;
    // Runs a lesson routine of this step; it ends with the component. A step announced again while its lesson
    // still runs starts the lesson afresh rather than running it twice.
    template <typename Routine>
    void Run(Routine&& routine);

private:
    void OnStartTutorial(const game::StartTutorial& signal);

    engine::RoutineHandle routine_;
    bool subscribed_ = false;
};

// A step that waits for the rat to walk into the trigger collider on its own object.
class TriggerTutorialStep : public StepByStepTutorial, public engine::ITriggerListener {
public:
    void onTriggerEnter(engine::Collider& other) override;

protected:
    void awake() override;
    // Switches the step's trigger on or off.
    void SetTrigger(bool on);
    bool TriggerOn() const;
    virtual void OnPlayerEnter() = 0;
    // Steps whose trigger their lesson switches on keep it off until then.
    virtual bool TriggerStartsOn() const { return false; }
};

} // namespace game

#include "engine/tasks/component_routine.h"

template <typename Routine>
void game::StepByStepTutorial::Run(Routine&& routine) {
    routine_.stop();
    routine_ = engine::startRoutine(*this, std::forward<Routine>(routine));
}
