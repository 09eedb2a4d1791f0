#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/weak.h"
#include "game/tables/game_enums.h"

#include <cstdint>
#include <functional>

namespace framework {
class AudioSourceController;
} // namespace framework

namespace game {

class BotBehaviourController;
class GrabbableItem;

enum class NPCType : std::int32_t { Chef = 1, Customer = 2 };
enum class BotAnimParam : std::int32_t { MoveSpeed = 0, HitReactionIndex = 1 };

// The parts a behaviour component may have; the switcher calls those it finds on the behaviour's object.
// Entered one frame after the behaviour became current.
class IBotEnterBehaviour {
public:
    virtual ~IBotEnterBehaviour() = default;
    virtual void EnterBehaviour(BotBehaviourController& controller) = 0;
};
// Every frame while current and entered.
class IBotUpdateBehaviour {
public:
    virtual ~IBotUpdateBehaviour() = default;
    virtual void UpdateBehaviour(BotBehaviourController& controller) = 0;
};
// When another behaviour is made current.
class IBotExitBehaviour {
public:
    virtual ~IBotExitBehaviour() = default;
    virtual void ExitBehaviour(BotBehaviourController& controller) = 0;
};

// A chase that runs an action of its caller when it is entered (the customers').
class IChase {
public:
    virtual ~IChase() = default;
    std::function<void()> EnterAction;
};

// A character's hit behaviour. The hit entry sets the dealer and the item, switches to the behaviour and calls
// DoReactionByAngle at once; the behaviour's own entry plays the reaction again a frame later.
class IGetHit {
public:
    virtual ~IGetHit() = default;
    engine::Weak<GrabbableItem> HitObject;
    engine::Weak<engine::GameObject> DamageDealer;
    virtual void DoReactionByAngle() = 0;
};

// A character's special-reaction behaviour (a weapon's shock, fire, dance ...). As with hits, the special-hit
// entry calls DoSpecialReaction at once and the behaviour's entry runs it again a frame later.
class ISpecialReaction {
public:
    virtual ~ISpecialReaction() = default;
    SpecialReaction Reaction = SpecialReaction::None;
    // Kept for the data's shape; nothing reads it.
    float timeSpeical = 0.0f;
    engine::Weak<GrabbableItem> HitObject;
    bool TriggerChase = false;
    engine::Weak<engine::GameObject> DamageDealer;
    engine::Weak<engine::GameObject> CurrentVFX;
    engine::Weak<framework::AudioSourceController> CurrentAudio;
    virtual void DoSpecialReaction(SpecialReaction reaction) = 0;
};

// What the chef needs of a customer it cooks for (the customers' controller implements it): whether it has
// its food, where the dish is brought, and the serving itself.
class IChefCustomer {
public:
    virtual ~IChefCustomer() = default;
    virtual bool GotServeFood() const = 0;
    // The serve point of the customer's current seat; none while it has no seat.
    virtual engine::GameObject* ServePos() const = 0;
    virtual void ServeFood() = 0;
};

// A controller told of a thrown item landing near its character.
class IAlert {
public:
    virtual ~IAlert() = default;
    virtual void Alert(engine::Transform& alertPos) = 0;
};

} // namespace game
