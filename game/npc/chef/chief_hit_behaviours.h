#pragma once

#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/chef/chief_properties.h"

#include <cstdint>
#include <memory>

namespace game {

class AchievementHandleService;
class QuestService;

// The chef hit by a thrown item or a weapon: a reaction by the hit's direction, the throw-at-chef achievements,
// then after 1.5 s the chase. The hit entry plays the reaction at once and the entry plays it again a frame later
// (so a hit that brings the chef here counts twice and sounds twice); a further hit during the 1.5 s plays it
// once more and restarts the 1.5 s.
class ChiefGetHitBehaviour : public framework::InjectableComponent<ChiefGetHitBehaviour, ChiefBehaviourBase>,
                             public IBotEnterBehaviour,
                             public IGetHit,
                             public IBotExitBehaviour {
public:
    static constexpr float kReactionSeconds = 1.5f;

    void Inject(std::shared_ptr<AchievementHandleService> achievements, std::shared_ptr<QuestService> quests) {
        achievement = std::move(achievements);
        quest = std::move(quests);
    }
    std::shared_ptr<AchievementHandleService> achievement;
    std::shared_ptr<QuestService> quest;

    void EnterBehaviour(BotBehaviourController& controller) override;
    void DoReactionByAngle() override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    engine::RoutineHandle routine_;
};

// The chef hit by a special weapon: the reaction table's row (animation, effect, sound, maybe running around)
// for the row's time, then the chase or the patrol. The special-hit entry runs it at once and the entry again a
// frame later; each run first releases what an earlier one showed.
class ChiefSpecialReactionBehaviour
    : public framework::InjectableComponent<ChiefSpecialReactionBehaviour, ChiefBehaviourBase>,
      public IBotEnterBehaviour,
      public ISpecialReaction,
      public IBotExitBehaviour {
public:
    static constexpr float kRunAroundRadius = 5.0f;

    void Inject(std::shared_ptr<framework::IGameAssets> assets) { gameAssets = std::move(assets); }
    std::shared_ptr<framework::IGameAssets> gameAssets;
    float PatrolTime = 0.0f;

    void EnterBehaviour(BotBehaviourController& controller) override;
    void DoSpecialReaction(SpecialReaction reaction) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    void ReleaseShown();
    void PatrolDenChet();
    engine::Task<void> LoadEffect(std::string key, std::uint64_t run);
    engine::Task<void> EndAfter(float seconds, engine::CancellationToken token);
    engine::RoutineHandle routine_;
    // Each run has its number; an effect whose load finishes after a newer run (or the end) is put back at once.
    std::uint64_t run_ = 0;
};

} // namespace game
