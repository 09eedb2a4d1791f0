#pragma once

// Small self-contained components of the world scene: the robot vacuum, fish in a pool, effects that recycle or
// destroy themselves, an object kept across scene loads, and the decorative scene scripts.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "game/world/state_machine.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class NavMeshAgent;
class Camera;
} // namespace engine

namespace game {

// Wanders the floor: picks a navigable point within `Range` of `CenterPoint`, drives there, rests
// `TimeToNextMove` seconds, and goes again.
class RobotVacuum : public engine::CloneableComponent<RobotVacuum> {
public:
    enum class State { Idle, Patrol };

    RobotVacuum();
    RobotVacuum(const RobotVacuum& other);

    engine::Weak<engine::NavMeshAgent> Agent;
    engine::Weak<engine::GameObject> CenterPoint;
    float Range = 3.0f;
    float MoveSpeed = 1.0f;
    float TimeToNextMove = 1.0f;
    float NextMoveCounter = 0.0f;

    State CurrentState() const { return stateMachine_.CurrentState(); }
    engine::Vector3 Destination() const { return destination_; }

protected:
    void start() override;
    void update() override;

private:
    void addStates();
    void patrolUpdate();

    StateMachine<State> stateMachine_;
    engine::Vector3 destination_{0.0f};
};

struct PointData {
    engine::Vector3 position{0.0f};
    int ID = 0;
    bool isCalled = false;
};

// The points fish swim between: random points in a box, outside an excluded box, each taken by one fish at a time.
class PoolArea : public engine::CloneableComponent<PoolArea> {
public:
    bool isInitialized = true;
    engine::Vector3 areaSize{10.0f, 10.0f, 10.0f};
    engine::Vector3 excludedAreaSize{2.0f, 2.0f, 2.0f};
    engine::Vector3 excludedAreaOffset{0.0f};
    int pointCount = 20;
    std::vector<PointData> points;

    // A free point, now reserved; none when every point is taken.
    std::optional<PointData> GetRandomPoint();
    void ReachedPoint(int id);
    void GeneratePoints();

protected:
    void start() override;
};

class FishController : public engine::CloneableComponent<FishController> {
public:
    FishController() = default;
    FishController(const FishController& other);

    std::vector<engine::Weak<engine::GameObject>> fishShapes;
    engine::Weak<PoolArea> swimArea;
    float moveDuration = 2.0f;
    float rotateDuration = 2.0f;
    float minWaitTime = 1.0f;
    float maxWaitTime = 3.0f;
    bool isCatch = false;

    void ForceStop();
    // False once the fish found no free point and stopped for good.
    bool IsSwimming() const { return swimming_; }

protected:
    void start() override;
    void onDestroy() override;

private:
    void setUpLook();
    void moveToNextPoint();
    void scheduleNextMove();
    void arrived(int id);

    engine::Tween rotate_;
    engine::Tween move_;
    engine::Tween wait_;
    bool swimming_ = true;
};

// Recycles its object to the pool `TimeToRecycle` seconds of game time after each enable.
class DelayedRecycleObject : public engine::CloneableComponent<DelayedRecycleObject> {
public:
    float TimeToRecycle = 1.0f;

protected:
    void onEnable() override;
};

// Keeps its object across scene loads.
class DontDestroyObject : public engine::CloneableComponent<DontDestroyObject> {
protected:
    void awake() override;
};

// Destroys its object `TimeToDestroy` seconds of game time after it starts.
class DestroyByTime : public engine::CloneableComponent<DestroyByTime> {
public:
    float TimeToDestroy = 5.0f;

protected:
    void start() override;
};

// Turns about the world's up axis through where it was made, `speed` degrees a second.
class Rotator : public engine::CloneableComponent<Rotator> {
public:
    float speed = 20.0f;

protected:
    void awake() override;
    void update() override;

private:
    engine::Vector3 pivot_{0.0f};
};

// Turns its object the way the main camera faces, after each frame's updates.
class FaceCamera : public engine::CloneableComponent<FaceCamera> {
protected:
    void start() override;
    void lateUpdate() override;

private:
    engine::Weak<engine::Camera> camera_;
};

// Makes a new copy of `Item` at its own place every `spawnTime` seconds while no copy it made exists.
class SpawnItem : public engine::CloneableComponent<SpawnItem> {
public:
    engine::Weak<engine::GameObject> Item;
    float spawnTime = 4.0f;
    engine::GameObject* Spawned() const { return spawned_.get(); }

protected:
    void fixedUpdate() override;

private:
    engine::Weak<engine::GameObject> spawned_;
};

// A shine that sweeps across its renderer's material again and again.
class TrangGuongSieuNgoo : public engine::CloneableComponent<TrangGuongSieuNgoo> {
public:
    TrangGuongSieuNgoo() = default;
    TrangGuongSieuNgoo(const TrangGuongSieuNgoo& other)
        : CloneableComponent(other), delayBetween(other.delayBetween), shaderPropertyName(other.shaderPropertyName) {}

    float delayBetween = 0.5f;
    std::string shaderPropertyName = "_ShineLocation";
    float value = 1.0f;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Sequence sequence_;
};

} // namespace game
