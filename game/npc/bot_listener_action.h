#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/tables/game_enums.h"

#include <memory>

namespace game {

class BotBehaviourController;
class GrabbableItem;
class LocalDataHandleService;
class QuestService;
class WeaponBase;

// A character's hit entry, the one call thrown items and weapons make on it: it switches the character to its
// hit (or special-reaction) behaviour, plays the reaction at once, and pays the rat for the hit (5 coins, the
// interaction signal, analytics and quests). It sits on the same object as the character's controller.
//
// A character without a hit behaviour (the dog) must carry no hit entry; one that does anyway logs an error
// and the hit changes nothing, pays nothing.
//
// It is copied with the character's object template (every customer is such a copy). A copy shares the
// services, which the scope injects into it again anyway, but not `bot`: that named the template's controller,
// and the copy finds its own. A class derived from it that is copied gives its own clone().
class BotListenerAction : public framework::InjectableComponent<BotListenerAction, engine::Component> {
public:
    static constexpr int kCoinsPerHit = 5;

    BotListenerAction() = default;
    BotListenerAction(const BotListenerAction& other)
        : InjectableComponent(other), localData(other.localData), quest(other.quest), signalBus(other.signalBus) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<BotListenerAction>(*this); }

    void Inject(std::shared_ptr<LocalDataHandleService> localDataService, std::shared_ptr<QuestService> questService,
                std::shared_ptr<framework::SignalBus> bus) {
        localData = std::move(localDataService);
        quest = std::move(questService);
        signalBus = std::move(bus);
    }

    std::shared_ptr<LocalDataHandleService> localData;
    std::shared_ptr<QuestService> quest;
    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<BotBehaviourController> bot;

    // damageDealer is normally the rat's object; hitObject the thrown item (or none); weapon the weapon (or none).
    virtual void GetHit(engine::GameObject* damageDealer, GrabbableItem* hitObject, WeaponBase* weapon);
    // A hit that plays the special reaction and, with triggerChase, ends in a chase. It always gets through,
    // even while the character blocks switching.
    virtual void GetHitBySpecial(engine::GameObject* damageDealer, bool triggerChase, SpecialReaction reaction,
                                 WeaponBase* weapon);

protected:
    void awake() override { FindBot(); }

private:
    BotBehaviourController* FindBot();
    void PayForHit();
};

} // namespace game
