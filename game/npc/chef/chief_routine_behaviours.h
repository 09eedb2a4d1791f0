#pragma once

#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "framework/di/injectable_component.h"
#include "framework/soundpool/audio_source_controller.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/chef/chief_properties.h"

#include <memory>
#include <string>

namespace game {

class LocalDataHandleService;

// Waits until the player has thrown something at the chef in the tutorial, then patrols. Only the sight or a
// hit takes the chef out of it earlier. Leaving it starts the first patrol's count.
class ChiefWaitTutorialBehaviour
    : public framework::InjectableComponent<ChiefWaitTutorialBehaviour, ChiefBehaviourBase>,
      public IBotEnterBehaviour,
      public IBotExitBehaviour {
public:
    void Inject(std::shared_ptr<LocalDataHandleService> localData) { local = std::move(localData); }
    std::shared_ptr<LocalDataHandleService> local;
    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
};

// Wanders (on a player's first patrol only inside the kitchen, until the tutorial is complete), and after a
// while picks a piece of work, never the same twice in a row.
class ChiefPatrolBehaviour : public framework::InjectableComponent<ChiefPatrolBehaviour, ChiefBehaviourBase>,
                             public IBotEnterBehaviour,
                             public IBotUpdateBehaviour,
                             public IBotExitBehaviour {
public:
    static constexpr float kKitchenRadius = 40.0f;
    static constexpr const char* kKitchenArea = "Kitchen";

    void Inject(std::shared_ptr<LocalDataHandleService> localData) { local = std::move(localData); }
    std::shared_ptr<LocalDataHandleService> local;
    engine::RoutineHandle waitToRandomPatrol;
    ChiefBehaviorWork currentWork = ChiefBehaviorWork::ChiefCleanUpBehavior;

    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
    void RandomWorkBehaviour();

private:
    void KitchenPatrol();
    void StartWander(float radius, std::string area);
    engine::Task<void> Wander(float radius, std::string area, engine::CancellationToken token);
};

// Walks to the cleaning spot with the towel and cleans for CleanTime.
class ChiefWorkCleanUpBehaviour : public ChiefBehaviourBase,
                                  public IBotEnterBehaviour,
                                  public IBotUpdateBehaviour,
                                  public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
};

// Walks to the stove and cooks for CookTime with the pan and the grill's sound, then carries the dish.
class ChiefWorkCookBehaviour : public ChiefBehaviourBase,
                               public IBotEnterBehaviour,
                               public IBotUpdateBehaviour,
                               public IBotExitBehaviour {
public:
    engine::Weak<framework::AudioSourceController> audioSource;
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
};

// Carries the dish to the customer it was cooked for and serves it. A customer who has left by then (or never
// had a seat) is not served: the chef puts the plate away and goes back to patrol.
class ChiefWorkBringBehaviour : public ChiefBehaviourBase, public IBotEnterBehaviour, public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    engine::Task<void> Bring(engine::CancellationToken token);
    engine::RoutineHandle routine_;
};

// Walks to the prepare spot and prepares for PrepareTime.
class ChiefWorkPrepareBehaviour : public ChiefBehaviourBase,
                                  public IBotEnterBehaviour,
                                  public IBotUpdateBehaviour,
                                  public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
};

// A behaviour nothing switches to; kept with the chef's set.
class ChiefFindTargetBehaviour : public ChiefBehaviourBase,
                                 public IBotEnterBehaviour,
                                 public IBotUpdateBehaviour,
                                 public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override { InitComponents(controller); }
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController&) override { stopRoutines(); }
};

} // namespace game
