#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <functional>

namespace game {

class BotBehaviourController;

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

// A controller told of a thrown item landing near its character.
class IAlert {
public:
    virtual ~IAlert() = default;
    virtual void Alert(engine::Transform& alertPos) = 0;
};

} // namespace game
