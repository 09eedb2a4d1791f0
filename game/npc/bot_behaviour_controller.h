#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/type_id.h"
#include "framework/signals/signal_bus.h"
#include "game/npc/bot_interfaces.h"
#include "game/shell/state/game_state_machine.h"
#include "game/tables/game_enums.h"
#include "game/tables/special_reaction_blueprint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A character's behaviour switcher (the chef's, a customer's and the dog's controllers derive from it). Its
// behaviours are components on child objects, one per object; exactly one is current. A switch leaves the
// current behaviour at once and enters the new one a frame later; the current one's per-frame step runs while
// it is entered. Each behaviour decides itself when to switch and to what.
//
// Derived controllers are injected through their own Inject (InjectableComponent<Derived, BotBehaviourController>)
// and call InjectBase from it.
class BotBehaviourController : public engine::Component {
public:
    void InjectBase(std::shared_ptr<SpecialReactionBlueprint> reactions, std::shared_ptr<framework::SignalBus> bus,
                    std::shared_ptr<GameStateMachine> machine, std::shared_ptr<framework::IGameAssets> assets) {
        specialReactionBlueprint = std::move(reactions);
        signalBus = std::move(bus);
        stateMachine = std::move(machine);
        gameAssets = std::move(assets);
    }

    std::shared_ptr<SpecialReactionBlueprint> specialReactionBlueprint;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<GameStateMachine> stateMachine;
    engine::Weak<engine::GameObject> currentBehaviour;
    std::vector<engine::Weak<engine::GameObject>> behaviours;
    engine::Weak<engine::SkinnedMeshRenderer> emoteMeshRenderer;
    bool blockSwitchBehaviour = false;
    engine::Weak<engine::GameObject> VFXPos;
    bool inFire = false;
    NPCType NpcType = NPCType::Chef;
    int NpcID = 0;
    bool canAttack = true;
    engine::Vector3 baseSize{0.0f};
    int emoteCount = 0;
    IBotEnterBehaviour* currentBotEnterBehaviour = nullptr;
    IBotExitBehaviour* currentBotExitBehaviour = nullptr;
    IBotUpdateBehaviour* currentBotUpdateBehaviour = nullptr;
    bool inTransition = false;
    engine::Weak<engine::GameObject> CurrentVFX;
    engine::Weak<engine::GameObject> VFXHeadPos;
    std::shared_ptr<framework::IGameAssets> gameAssets;

    engine::GameObject* CurrentBehaviour() const { return currentBehaviour.get(); }
    void CurrentBehaviour(engine::GameObject* behaviour) { currentBehaviour = behaviour; }

    // Makes current the first behaviour object carrying a T (a behaviour class or one of the part interfaces).
    // Nothing happens while switching is blocked or when that behaviour is already current.
    template <typename T>
    void SwitchBehaviour();
    // The first T on the behaviour objects, in list order; none when no object has one.
    template <typename T>
    T* GetBehaviour() const;
    void BlockSwitchBehaviour(bool isBlock) { blockSwitchBehaviour = isBlock; }
    // Runs the current behaviour's exit part without switching.
    void ExitBehaviour();

    // Kills the rat: the hit that throws its ragdoll, then the game's death state. Nothing while shrunk.
    virtual void AttackRat();
    // Shrinks the character to a fifth for the given seconds of game time; its attack kills nothing meanwhile.
    void MinimizeSize(float seconds);
    // Shows the face's blend shape `id` at full weight and clears the others (-1 clears the face).
    void ChangeEmote(int id);
    // The head effect of the asset key, spawned under VFXHeadPos in place of the one shown.
    void InitVFX(const std::string& key);
    void RecycleVFX();
    const SpecialReactionRecord& GetSpecialReaction(SpecialReaction reaction) const;

protected:
    // The start step: no transition, no block, the base size and the emote count taken.
    void start() override;
    // The enable step: attack and fire reset, the current behaviour entered again a frame later, the base size
    // put back.
    void onEnable() override;
    void update() override;

    void AssignBehaviourInterface();
    // After every switch, once the new behaviour is current (its entry still to come).
    virtual void BehaviourSwitched() {}

private:
    void SwitchTo(engine::GameObject& behaviour);
    engine::Task<void> InitVFXAsync(std::string key, std::uint64_t request);
    // The pending entry: a frame's wait, then the current behaviour's entry.
    engine::Task<void> WaitTransition(double seconds, engine::CancellationToken token);
    std::string BehaviourListText() const;
    static void LogMissingBehaviour(std::string_view type, const std::string& list);

    engine::RoutineHandle pendingEntry_;
    engine::RoutineHandle minimize_;
    // Counts head-effect requests and recycles: an effect whose load ends after a newer one is not shown.
    std::uint64_t vfxRequest_ = 0;
};

template <typename T>
void BotBehaviourController::SwitchBehaviour() {
    if (blockSwitchBehaviour) {
        return;
    }
    for (const auto& entry : behaviours) {
        engine::GameObject* object = entry.get();
        if (object && object->getComponent<T>()) {
            if (object != currentBehaviour.get()) {
                SwitchTo(*object);
            }
            return;
        }
    }
    LogMissingBehaviour(framework::di::fullTypeName<T>(), BehaviourListText());
}

template <typename T>
T* BotBehaviourController::GetBehaviour() const {
    for (const auto& entry : behaviours) {
        if (engine::GameObject* object = entry.get()) {
            if (auto* found = object->getComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace game
