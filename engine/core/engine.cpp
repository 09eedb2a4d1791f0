/*
 * Drives the frame: step() advances the clocks, then passes control through hooks, components,
 * scheduler and tweens in a fixed order, and ends with destruction and scene changes. The
 * scheduler and the tweens are built on the same time_ that beginFrame() fills, and the fixed
 * steps swap its deltaTime for a while. New objects are attached to a scene, while destruction
 * goes through the component runner. Pause, focus and quit are flags whose changes raise events.
 */
#include "engine/core/engine.h"

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Absorbs rounding so that, say, six frames of 1/60 s make exactly five 0.02 s steps.
constexpr double kStepEpsilon = 1e-9;

} // namespace

Engine::Engine(std::unique_ptr<FrameClock> clock, std::unique_ptr<CalendarClock> calendar)
    : clock_(std::move(clock)), calendar_(std::move(calendar)), scheduler_(time_), tweens_(time_),
      random_(std::make_unique<Random>(kDefaultRandomSeed)), scenes_(std::make_unique<SceneManager>(*this)) {
    // Reads the member because the parameter has been moved from; the clock must not be null.
    scheduler_.setWaitsForWorkers(clock_->waitsForWorkers());
}

Engine::~Engine() {
    Scheduler::Scope schedulerScope(scheduler_); // routines cancelled by the teardown unwind with it current
    // Routines end first, while the scenes' objects and scopes they may still touch exist.
    scheduler_.shutdown();
    scenes_->shutdown();
}

void Engine::setTimeScale(float scale) {
    // Written as a negated test because every comparison with NaN is false, so NaN lands here too.
    if (!(scale >= 0.0f)) {
        throw std::invalid_argument("time scale must be zero or more");
    }
    time_.timeScale = scale;
}

void Engine::setFrameDelta(double seconds) {
    if (!(seconds > 0.0)) {
        throw std::invalid_argument("frame delta must be more than zero");
    }
    frameDelta_ = seconds;
}

void Engine::setMaxFixedStepsPerFrame(int steps) {
    if (steps < 1) {
        throw std::invalid_argument("at least one fixed step per frame");
    }
    maxFixedSteps_ = steps;
}

Connection Engine::addPhaseHook(FramePhase phase, std::function<void()> hook) {
    return hooks_[static_cast<std::size_t>(phase)].subscribe([hook = std::move(hook)] {
        // An exception is caught and logged inside the hook's own wrapper, so it does not unwind
        // through step() and cut the frame short.
        try {
            hook();
        } catch (...) {
            log::currentException();
        }
    });
}

void Engine::runHooks(FramePhase phase) {
    hooks_[static_cast<std::size_t>(phase)].raise();
}

void Engine::step() {
    // Awaitables find their scheduler through Scheduler::current().
    Scheduler::Scope schedulerScope(scheduler_);
    beginFrame();
    runHooks(FramePhase::Input);
    components_.runStarts();
    runFixedSteps();
    components_.runStarts();
    components_.runUpdate();
    runHooks(FramePhase::Update);
    scheduler_.runContinuations();
    components_.runLateUpdate();
    runHooks(FramePhase::LateUpdate);
    tweens_.update();
    endFrame();
}

void Engine::beginFrame() {
    const double delta = clock_->nextFrameDelta(frameDelta_);
    time_.unscaledDeltaTime = delta;
    // Only deltaTime and time are scaled. At time scale 0 they stand still while the unscaled
    // times, the frame count and the calendar go on.
    time_.deltaTime = delta * time_.timeScale;
    time_.unscaledTime += delta;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += delta;
    ++time_.frameCount;
    calendar_->advance(delta);
}

void Engine::runFixedSteps() {
    accumulator_ += time_.deltaTime;
    const double frameDeltaTime = time_.deltaTime;
    int steps = 0;
    // Time too short for a step stays in the accumulator for later frames. With 1/60 s frames and
    // 0.02 s steps, the first frame runs none; the second reaches 0.0333, runs one and keeps
    // 0.0133.
    while (accumulator_ + kStepEpsilon >= time_.fixedDeltaTime && steps < maxFixedSteps_) {
        accumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        // Code run inside the step reads the fixed length as deltaTime; the frame's own value is
        // put back after each step, so update() sees it again.
        time_.deltaTime = time_.fixedDeltaTime;
        components_.runFixedUpdate();
        runHooks(FramePhase::FixedUpdate);
        runHooks(FramePhase::PhysicsStep);
        runHooks(FramePhase::PhysicsEvents);
        time_.inFixedStep = false;
        time_.deltaTime = frameDeltaTime;
    }
    // Still a whole step left means the cap was hit: whole steps are dropped and the remainder
    // kept. A 0.205 s frame with a cap of 8 spends 0.16 and cuts the remaining 0.045 to 0.005.
    if (accumulator_ + kStepEpsilon >= time_.fixedDeltaTime) {
        accumulator_ = std::fmod(accumulator_, time_.fixedDeltaTime);
    }
    // The epsilon can admit a step slightly early, which leaves a tiny negative remainder.
    accumulator_ = std::max(accumulator_, 0.0);
}

void Engine::endFrame() {
    scheduler_.runEndOfFrame();
    runHooks(FramePhase::EndOfFrame);
    // Comes after the end-of-frame hooks, so objects they mark for destruction are already pending
    // here.
    components_.destroyPending();
    scenes_->update();
    components_.compact();
    // On the virtual clock a frame takes no real time: without this wait, what the workers finish by a given
    // frame would depend on the machine's load.
    scheduler_.settleWorkers();
}

void Engine::runFrames(std::int64_t frames) {
    // The flag is tested between frames, so a frame that requests the quit still finishes; later
    // calls then run no frames.
    for (std::int64_t i = 0; i < frames && !quitRequested_; ++i) {
        step();
    }
}

void Engine::runSeconds(double seconds) {
    // Rounds up to whole frames: 0.11 s at 1/60 is 6.6, so 7. The epsilon stops a quotient a hair
    // above 6 from costing a seventh frame.
    runFrames(static_cast<std::int64_t>(std::ceil(seconds / frameDelta_ - kStepEpsilon)));
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    if (!parent) {
        return scenes_->activeScene().createObject(std::move(name));
    }
    // A child joins its parent's scene, which need not be the active one.
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    return GameObject::attach(std::move(object), parent, parent->scene());
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : scenes_->activeScene();
    GameObject& copy = GameObject::attach(original.cloneTree(), parent, scene);
    components_.refreshTree(copy);
    return copy;
}

GameObject& Engine::instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                GameObject* parent) {
    Scene& scene = parent ? parent->scene() : scenes_->activeScene();
    GameObject& copy = GameObject::attach(original.cloneTree(), parent, scene);
    // Set after attaching, since a world pose depends on the parent, and before refreshTree, so
    // the runner meets the copy already in place.
    copy.transform().setPositionAndRotation(position, rotation);
    components_.refreshTree(copy);
    return copy;
}

void Engine::destroy(GameObject& object) {
    components_.requestDestroy(object);
}
void Engine::destroy(Component& component) {
    components_.requestDestroy(component);
}
void Engine::destroyImmediate(GameObject& object) {
    components_.destroyNow(object);
}
void Engine::destroyImmediate(Component& component) {
    components_.destroyNow(component);
}

void Engine::setPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    // Stored before the event, so a handler that asks isPaused() gets the new value.
    paused_ = paused;
    pauseChanged(paused);
}

void Engine::setFocus(bool focused) {
    if (focused_ == focused) {
        return;
    }
    focused_ = focused;
    focusChanged(focused);
}

void Engine::quit() {
    quitRequested_ = true;
    if (quitRaised_) {
        // Kept apart from quitRequested_, which requestQuit() sets without an event, so a later
        // quit() still raises it. Setting the flag first also stops a handler that calls quit()
        // from raising it again.
        return;
    }
    quitRaised_ = true;
    quitting();
}

} // namespace engine
