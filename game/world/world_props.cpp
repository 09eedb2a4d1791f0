/*
 * Runs the small moving props of a scene, each driven by its own start, enable or update callback.
 * The vacuum alternates between driving and resting through a state machine. Fish share a
 * PoolArea: a fish reserves a point there, turns, swims to it, gives it back and waits before
 * asking again, so the reservation flags are the only state the fish have in common. The remaining
 * components are independent of each other and work from a timer, a tween or a per-frame transform
 * change.
 */
#include "game/world/world_props.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_view.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/pool/object_pool_extensions.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

// ---- robot vacuum

RobotVacuum::RobotVacuum() {
    addStates();
}

// The state machine is deliberately absent from the copied members. Its callbacks capture this, so
// copied ones would drive the other vacuum; the copy registers its own instead. The destination
// also starts afresh at zero.
RobotVacuum::RobotVacuum(const RobotVacuum& other)
    : CloneableComponent(other), Agent(other.Agent), CenterPoint(other.CenterPoint), Range(other.Range),
      MoveSpeed(other.MoveSpeed), TimeToNextMove(other.TimeToNextMove), NextMoveCounter(other.NextMoveCounter) {
    addStates();
}

void RobotVacuum::addStates() {
    // Entering Patrol lifts the stop that patrolUpdate puts on the agent at arrival; without it
    // the vacuum would stay parked after its first rest. Leaving Patrol drops the path.
    stateMachine_.AddState(State::Patrol, {[this] {
                                               if (auto* agent = Agent.get()) {
                                                   agent->setIsStopped(false);
                                               }
                                           },
                                           [this] { patrolUpdate(); },
                                           [this] {
                                               if (auto* agent = Agent.get()) {
                                                   agent->resetPath();
                                               }
                                           }});
    // Idle refills the counter on entry and counts it down by frame time. With TimeToNextMove at 1
    // and frames of 0.25 seconds, the fourth update reaches zero and goes back to Patrol.
    stateMachine_.AddState(State::Idle, {[this] { NextMoveCounter = TimeToNextMove; },
                                         [this] {
                                             NextMoveCounter -= static_cast<float>(engine().time().deltaTime);
                                             if (NextMoveCounter <= 0.0f) {
                                                 stateMachine_.ChangeState(State::Patrol);
                                             }
                                         },
                                         {}});
}

void RobotVacuum::start() {
    if (auto* agent = Agent.get()) {
        agent->setSpeed(MoveSpeed);
    }
    NextMoveCounter = TimeToNextMove;
    stateMachine_.ChangeState(State::Patrol);
}

void RobotVacuum::update() {
    stateMachine_.Update();
}

void RobotVacuum::patrolUpdate() {
    auto* agent = Agent.get();
    auto* centre = CenterPoint.get();
    if (!agent || !centre) {
        return;
    }
    // A new target is chosen only when the agent has used up its current path. The wanted point
    // lies in a sphere of radius Range round the centre, so it can be above or below the floor;
    // samplePosition moves it onto the mesh if there is mesh within 1 unit.
    if (agent->remainingDistance() <= agent->stoppingDistance()) {
        const engine::Vector3 wanted = centre->transform().position() + engine().random().insideUnitSphere() * Range;
        const auto hit = engine::NavMeshSystem::of(engine()).navMesh().samplePosition(wanted, 1.0f);
        if (hit) {
            destination_ = hit->position;
            agent->setDestination(destination_);
        } else {
            destination_ = engine::Vector3{0.0f};
        }
    }
    // Arrival is measured from the object's own position, with a tolerance of 1 unit, separately
    // from the agent's stopping distance. The agent is then stopped and aimed at where it stands,
    // so it doesn't creep on during the rest.
    if (glm::distance(transform().position(), destination_) <= 1.0f) {
        stateMachine_.ChangeState(State::Idle);
        agent->setIsStopped(true);
        agent->setDestination(transform().position());
    }
}

// ---- pool area and fish

void PoolArea::start() {
    if (isInitialized) {
        GeneratePoints();
    }
}

// Fills the list by rejection: draw a point in the box, drop it if it falls in the excluded box,
// repeat. Both boxes follow the world axes, since only the object's position is used and not its
// rotation. Clearing the list also forgets every reservation.
void PoolArea::GeneratePoints() {
    points.clear();
    const engine::Vector3 centre = transform().position();
    const engine::Vector3 excludedCentre = centre + excludedAreaOffset;
    auto& random = engine().random();
    // The attempt limit ends the loop even when the excluded box covers the whole area; the list
    // may then hold fewer than pointCount points, or none.
    for (int attempt = 0; attempt < 1000 && static_cast<int>(points.size()) < pointCount; ++attempt) {
        const engine::Vector3 p = centre + engine::Vector3{random.range(-0.5f, 0.5f) * areaSize.x,
                                                           random.range(-0.5f, 0.5f) * areaSize.y,
                                                           random.range(-0.5f, 0.5f) * areaSize.z};
        const engine::Vector3 d = glm::abs(p - excludedCentre);
        const engine::Vector3 half = excludedAreaSize * 0.5f;
        // A point is rejected only if it is inside on all three axes. With an excluded size of 2
        // the half size is 1, so a distance of (0.5, 3, 0.2) is kept because of y, while (0.5,
        // 0.9, 0.2) is dropped.
        if (d.x <= half.x && d.y <= half.y && d.z <= half.z) {
            continue;
        }
        // The ID is the list size before the push, so it equals the point's index. ReachedPoint
        // relies on this to find the point without a search.
        points.push_back({p, static_cast<int>(points.size()), false});
    }
}

// Collects the indices of the unreserved points and draws one of them, so a nearly full pool needs
// no retries. The caller gets a copy and must hand its ID to ReachedPoint, or the point stays
// taken.
std::optional<PointData> PoolArea::GetRandomPoint() {
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i].isCalled) {
            free.push_back(i);
        }
    }
    if (free.empty()) {
        return std::nullopt;
    }
    PointData& chosen = points[free[engine().random().range(0, static_cast<std::int32_t>(free.size()))]];
    chosen.isCalled = true;
    return chosen;
}

// Frees a reserved point for the next fish. IDs outside the list are ignored, and freeing a point
// that is already free changes nothing.
void PoolArea::ReachedPoint(int id) {
    if (id >= 0 && id < static_cast<int>(points.size())) {
        points[static_cast<std::size_t>(id)].isCalled = false;
    }
}

// The tweens and the swimming flag are left out, so a copy doesn't hold handles to the other
// fish's movement and begins its own cycle in start.
FishController::FishController(const FishController& other)
    : CloneableComponent(other), fishShapes(other.fishShapes), swimArea(other.swimArea),
      moveDuration(other.moveDuration), rotateDuration(other.rotateDuration), minWaitTime(other.minWaitTime),
      maxWaitTime(other.maxWaitTime), isCatch(other.isCatch) {}

void FishController::start() {
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        // The wait is in real time, so game time scaling doesn't stretch it. A fish that asked
        // before the pool had generated its points would get none and stop for good.
        co_await engine::delay(5.0, engine::TimeKind::Realtime, token);
        setUpLook();
        if (swimArea) {
            moveToNextPoint();
        }
    });
}

// The tween callbacks capture this, so all three must be ended before the fish goes away.
void FishController::onDestroy() {
    rotate_.kill();
    move_.kill();
    wait_.kill();
}

void FishController::ForceStop() {
    rotate_.kill();
    move_.kill();
    wait_.kill();
    // The flag makes moveToNextPoint return at once, so no later call can set the fish moving
    // again while it is set.
    isCatch = true;
}

void FishController::setUpLook() {
    std::vector<engine::GameObject*> shapes;
    for (auto& shape : fishShapes) {
        if (auto* o = shape.get()) {
            o->setActive(false);
            shapes.push_back(o);
        }
    }
    if (shapes.empty()) {
        return;
    }
    auto& random = engine().random();
    engine::GameObject* chosen = shapes[random.range(0, static_cast<std::int32_t>(shapes.size()))];
    transform().setLocalScale(transform().localScale() * random.range(0.9f, 1.1f));
    chosen->setActive(true);
}

void FishController::moveToNextPoint() {
    auto* area = swimArea.get();
    if (!area || isCatch) {
        return;
    }
    const auto point = area->GetRandomPoint();
    if (!point) {
        swimming_ = false;
        return;
    }
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = point->position;
    const engine::Vector3 offset = to - from;
    // The test is on squared length, so 0.01 means a distance of 0.1. Such a short hop is skipped
    // because a zero offset can't be normalized into a direction; the point is given back and the
    // fish waits as if it had arrived.
    if (glm::dot(offset, offset) <= 0.01f) {
        area->ReachedPoint(point->ID);
        scheduleNextMove();
        return;
    }
    const int id = point->ID;
    const engine::Quaternion facing = glm::quatLookAt(glm::normalize(offset), engine::kUp);
    // The swim starts only from the turn's completion, so the fish faces its target before moving.
    // With the default values a trip takes 2 seconds to turn, 2 to swim and 1 to 3 to wait, 5 to 7
    // in all.
    rotate_ = engine::tweenRotation(transform(), facing, rotateDuration).onComplete([this, to, id] {
        move_ = engine::tweenPosition(transform(), to, moveDuration).onComplete([this, id] { arrived(id); });
    });
}

void FishController::arrived(int id) {
    if (auto* area = swimArea.get()) {
        area->ReachedPoint(id);
    }
    scheduleNextMove();
}

void FishController::scheduleNextMove() {
    const float wait = engine().random().range(minWaitTime, maxWaitTime);
    wait_ = engine().tweens().delayedCall(wait, [this] { moveToNextPoint(); });
    // The target test becomes false once the fish is gone, which guards the captured this in the
    // delayed call.
    wait_.setTarget([self = engine::Weak<FishController>(this)] { return static_cast<bool>(self); });
}

// ---- small effects

void DelayedRecycleObject::onEnable() {
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(TimeToRecycle, token);
        framework::ObjectPoolExtensions::Recycle(gameObject());
    });
}

void DontDestroyObject::awake() {
    engine().scenes().dontDestroyOnLoad(gameObject());
}

void DestroyByTime::start() {
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(TimeToDestroy, token);
        engine().destroy(gameObject());
    });
}

void Rotator::awake() {
    // The pivot is fixed here once. An object that stays put spins in place, while one moved away
    // later circles this spot.
    pivot_ = transform().position();
}

void Rotator::update() {
    const float degrees = speed * static_cast<float>(engine().time().deltaTime);
    const engine::Quaternion turn = glm::angleAxis(glm::radians(degrees), engine::kUp);
    transform().setPositionAndRotation(pivot_ + turn * (transform().position() - pivot_),
                                       turn * transform().rotation());
}

void FaceCamera::start() {
    camera_ = engine::findMainCamera(engine());
}

void FaceCamera::lateUpdate() {
    if (auto* camera = camera_.get()) {
        transform().setRotation(camera->transform().rotation());
    }
}

void SpawnItem::fixedUpdate() {
    // The weak handle turns empty when the copy is destroyed, and only then does the countdown run
    // again.
    if (spawned_) {
        return;
    }
    spawnTime -= static_cast<float>(engine().time().fixedDeltaTime);
    if (spawnTime > 0.0f) {
        return;
    }
    // The countdown is reset before Item is checked, so an unset Item logs its warning once per
    // countdown and not on every fixed step.
    spawnTime = 4.0f;
    auto* item = Item.get();
    if (!item) {
        engine::log::warning("Please add a item to spawn.");
        return;
    }
    spawned_ = &engine().instantiate(*item, transform().position(), transform().rotation());
}

void TrangGuongSieuNgoo::onEnable() {
    value = 1.0f;
    auto* renderer = gameObject().getComponent<engine::Renderer>();
    engine::Weak<engine::Renderer> target(renderer);
    auto& tweens = engine().tweens();
    const std::string property = shaderPropertyName;
    // Runs the value from 1 down to 0 in one second and writes each step to the material. The
    // renderer is held weakly and checked at each step, so a missing renderer or material is
    // simply skipped.
    engine::Tween sweep = tweens.to([this] { return value; },
                                    [this, target, property](const float& v) {
                                        value = v;
                                        if (auto* r = target.get(); r && r->material()) {
                                            r->material()->setFloat(property, v);
                                        }
                                    },
                                    0.0f, 1.0);
    sweep.setEase(engine::Ease::Linear);
    sequence_ = tweens.sequence();
    // One loop is pause, sweep, pause, then back to 1 for the next sweep. With delayBetween at 0.5
    // it lasts 0.5 + 1 + 0.5 = 2 seconds.
    sequence_.appendInterval(delayBetween)
        .append(sweep)
        .appendInterval(delayBetween)
        .appendCallback([this] { value = 1.0f; });
    sequence_.setLoops(-1);
    sequence_.setTarget([self = engine::Weak<TrangGuongSieuNgoo>(this)] { return static_cast<bool>(self); });
}

void TrangGuongSieuNgoo::onDisable() {
    // Each enable builds a new endless sequence, so the old one must end here or several would
    // write the same property.
    sequence_.kill();
}

} // namespace game
