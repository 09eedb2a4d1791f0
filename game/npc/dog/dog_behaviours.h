#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"
#include "game/npc/anim_base.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/bot_nav_mesh_handler.h"
#include "game/npc/bot_parts.h"
#include "game/npc/counter_time.h"
#include "game/npc/field_of_view.h"

#include <functional>

namespace game {

class DogBehaviourController;

// The base of the dog's behaviours: its own countdown, run by the behaviour's per-frame part, and the dog's
// parts, fetched on every entry.
class DogProperties : public engine::Component {
public:
    CounterTime counter;
    engine::Weak<DogBehaviourController> DogController;
    engine::Weak<AnimBase> animBase;
    engine::Weak<BotNavMeshHandler> botNavMeshHandler;
    engine::Weak<FieldOfView> fieldOfView;
    DogDataConfig dogDataConfig;

    void InitComponents(BotBehaviourController& controller);

protected:
    DogBehaviourController& Dog() const;
    // A walk that turns the dog on arrival to face the way the target faces, or a plain walk.
    void WalkTo(engine::GameObject* target, std::function<void()> arrived, bool facing, float randomRadius = 0.0f);
    void Stop() const;
    void SetSpeed(float speed) const;
    void SetStoppingDistance(float distance) const;
    // Advances the countdown by the frame's scaled time.
    void Count();
    // Walks to the dog house and, on arrival, counts the config's `seconds` down before switching to `Next`.
    template <typename Next>
    void RestAtHome(float DogDataConfig::*seconds);
};

class DogMoveAroundBehaviour : public engine::CloneableComponent<DogMoveAroundBehaviour, DogProperties>,
                               public IBotEnterBehaviour,
                               public IBotUpdateBehaviour,
                               public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController&) override { Count(); }
    void ExitBehaviour(BotBehaviourController& controller) override;

    engine::RoutineHandle waitToRandomMove;

private:
    void Wander();
};

class DogSitBehaviour : public engine::CloneableComponent<DogSitBehaviour, DogProperties>,
                        public IBotEnterBehaviour,
                        public IBotUpdateBehaviour,
                        public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController&) override { Count(); }
    void ExitBehaviour(BotBehaviourController&) override { counter.Cancel(); }
};

class DogSleepBehaviour : public engine::CloneableComponent<DogSleepBehaviour, DogProperties>,
                          public IBotEnterBehaviour,
                          public IBotUpdateBehaviour,
                          public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController&) override { Count(); }
    void ExitBehaviour(BotBehaviourController&) override { counter.Cancel(); }
};

// Patrols in stretches of PatrolTime with a pause of PatrolObserveTime after each, without end.
class DogPatrolBehaviour : public engine::CloneableComponent<DogPatrolBehaviour, DogProperties>,
                           public IBotEnterBehaviour,
                           public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

    engine::RoutineHandle waitToRandomMove;
    engine::RoutineHandle patrolRoutine;

private:
    void Leg();
};

// Waits, walks to where the thrown item landed, looks there a while and walks home.
class DogAlertBehaviour : public engine::CloneableComponent<DogAlertBehaviour, DogProperties>,
                          public IBotEnterBehaviour,
                          public IBotUpdateBehaviour {
public:
    engine::Weak<engine::GameObject> alertPosition;

    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController&) override { Count(); }

private:
    void WalkToSpot();
    void LookAtSpot();
    void EndAlert();
};

// Follows the rat for ChaseStopTime, stopping beside it when close on the same level.
class DogChaseBehaviour : public engine::CloneableComponent<DogChaseBehaviour, DogProperties>,
                          public IBotEnterBehaviour,
                          public IBotUpdateBehaviour,
                          public IBotExitBehaviour {
public:
    engine::Vector3 currentPosIgnoreY{0.0f};
    engine::Vector3 targetPosIgnoreY{0.0f};

    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
};

// Rests after a chase, deaf and blind (switching blocked), then walks home.
class DogTiredBehaviour : public engine::CloneableComponent<DogTiredBehaviour, DogProperties>,
                          public IBotEnterBehaviour,
                          public IBotUpdateBehaviour,
                          public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController&) override { Count(); }
    void ExitBehaviour(BotBehaviourController& controller) override;
};

class DogGoBackBehaviour : public engine::CloneableComponent<DogGoBackBehaviour, DogProperties>,
                           public IBotEnterBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
};

// A pause with switching blocked, then the walk home; only ever the initial behaviour.
class DogDistractedBehaviour : public engine::CloneableComponent<DogDistractedBehaviour, DogProperties>,
                               public IBotEnterBehaviour,
                               public IBotUpdateBehaviour,
                               public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController&) override { Count(); }
    void ExitBehaviour(BotBehaviourController& controller) override;
};

} // namespace game
