#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"

#include <boost/describe.hpp>
#include <vector>

namespace game {

// The chef's tuning (distances in metres, times in seconds, speeds in metres per second), set with the world.
// BringTime, CleanRadius and FiewOfViewAngle are read by nothing.
struct ChiefDataConfig {
    float PatrolTime = 0.0f;
    float PatrolRadius = 0.0f;
    float MinTimeBetweenPatrol = 0.0f;
    float MaxTimeBetweenPatrol = 0.0f;
    float ChaseTime = 0.0f;
    float ChaseStopDistance = 0.0f;
    float ChaseSpeed = 0.0f;
    float CookTime = 0.0f;
    float BringTimeWaitAction = 0.0f;
    float CleanTime = 0.0f;
    float PrepareTime = 0.0f;
    float BringTime = 0.0f;
    float CleanRadius = 0.0f;
    float FiewOfViewAngle = 0.0f;
    float StartAlertTime = 0.0f;
    float StopAlertTime = 0.0f;
    float AlertStopDistance = 0.0f;
    float StopChasingTime = 0.0f;
    float BaseSpeed = 0.0f;
    float BaseStopDistance = 0.0f;
    float FiewOfViewRadius = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ChiefDataConfig, (),
                      (PatrolTime, PatrolRadius, MinTimeBetweenPatrol, MaxTimeBetweenPatrol, ChaseTime,
                       ChaseStopDistance, ChaseSpeed, CookTime, BringTimeWaitAction, CleanTime, PrepareTime, BringTime,
                       CleanRadius, FiewOfViewAngle, StartAlertTime, StopAlertTime, AlertStopDistance, StopChasingTime,
                       BaseSpeed, BaseStopDistance, FiewOfViewRadius))

// A customer's tuning. ChaosSpeed and StopChasingTime are read by nothing.
struct CustomerDataConfig {
    float BaseSpeed = 0.0f;
    float BaseStopDistance = 0.0f;
    float FiewOfViewRadius = 0.0f;
    float FiewOfViewAngle = 0.0f;
    float EatTime = 0.0f;
    float ChaseTime = 0.0f;
    float ChaseStopDistance = 0.0f;
    float ChaseSpeed = 0.0f;
    float ChaosTime = 20.0f;
    float ChaosSpeed = 1.2f;
    float StopChasingTime = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CustomerDataConfig, (),
                      (BaseSpeed, BaseStopDistance, FiewOfViewRadius, FiewOfViewAngle, EatTime, ChaseTime,
                       ChaseStopDistance, ChaseSpeed, ChaosTime, ChaosSpeed, StopChasingTime))

// The dog's tuning; all 0 in a new asset, set with the world.
struct DogDataConfig {
    float IdleTime = 0.0f;
    float IdleRadius = 0.0f;
    float StartSittingTime = 0.0f;
    float StartSleepingTime = 0.0f;
    float PatrolTime = 0.0f;
    float PatrolRadius = 0.0f;
    float PatrolObserveTime = 0.0f;
    float StartAlertTime = 0.0f;
    float StopAlertTime = 0.0f;
    float AlertStopDistance = 0.0f;
    float AlertSpeed = 0.0f;
    float ChaseStopDistance = 0.0f;
    float ChaseSpeed = 0.0f;
    float ChaseStopTime = 0.0f;
    float DistractedTime = 0.0f;
    float TiredTime = 0.0f;
    float BaseSpeed = 0.0f;
    float BaseStopDistance = 0.0f;
    float FiewOfViewRadius = 0.0f;
    float FiewOfViewAngle = 0.0f;
};
BOOST_DESCRIBE_STRUCT(DogDataConfig, (),
                      (IdleTime, IdleRadius, StartSittingTime, StartSleepingTime, PatrolTime, PatrolRadius,
                       PatrolObserveTime, StartAlertTime, StopAlertTime, AlertStopDistance, AlertSpeed,
                       ChaseStopDistance, ChaseSpeed, ChaseStopTime, DistractedTime, TiredTime, BaseSpeed,
                       BaseStopDistance, FiewOfViewRadius, FiewOfViewAngle))

// The chef's work spots in the kitchen; the chef uses the first prepare, cook and clean spots.
class BotChiefWorkAreaPosition : public engine::CloneableComponent<BotChiefWorkAreaPosition> {
public:
    std::vector<engine::Weak<engine::GameObject>> preparePos;
    std::vector<engine::Weak<engine::GameObject>> cookPos;
    std::vector<engine::Weak<engine::GameObject>> tablePos;
    std::vector<engine::Weak<engine::GameObject>> foodPos;
    std::vector<engine::Weak<engine::GameObject>> cleanPos;
};

// A marker kept on the characters' models; it does nothing.
class BotMaterialsHandler : public engine::CloneableComponent<BotMaterialsHandler> {};

} // namespace game
