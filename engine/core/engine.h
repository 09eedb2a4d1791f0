#pragma once

#include "engine/core/clock.h"
#include "engine/core/frame_phase.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/events/event.h"
#include "engine/scene/component_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_runner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Random;

// Owns the frame loop, its clocks, the scheduler, the tweens, the scenes and every scene object.
// The order of one frame is written out in frame_phase.h. Main thread only.
class Engine {
public:
    explicit Engine(std::unique_ptr<FrameClock> clock = std::make_unique<VirtualClock>(),
                    std::unique_ptr<CalendarClock> calendar = std::make_unique<SystemCalendarClock>());
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // --- time
    const Time& time() const { return time_; }
    float timeScale() const { return time_.timeScale; }
    // 0 stops scaled time and the fixed steps; negative or NaN throws std::invalid_argument.
    void setTimeScale(float scale);
    double frameDelta() const { return frameDelta_; }
    // The nominal frame length (1/60 s by default); the virtual clock advances by exactly this. Must be > 0.
    void setFrameDelta(double seconds);
    int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
    // Caps the fixed steps of one frame so a long frame cannot snowball; the time beyond the cap is dropped.
    void setMaxFixedStepsPerFrame(int steps);
    CalendarClock& calendar() const { return *calendar_; }
    // True on the virtual clock (headless runs, tests, pictures): a frame takes no real time, so anything timed
    // in real seconds must read the frames' time instead to give the same run twice.
    bool framesTakeNoRealTime() const { return clock_->waitsForWorkers(); }
    CalendarClock::TimePoint now() const { return calendar_->now(); }

    // --- the loop
    void step();
    // Frames until done or until a quit is requested.
    void runFrames(std::int64_t frames);
    // As many frames as cover the given seconds of unscaled time at the frame delta.
    void runSeconds(double seconds);
    // Runs `hook` in the given slot of every frame (see frame_phase.h), after the components of that phase.
    [[nodiscard]] Connection addPhaseHook(FramePhase phase, std::function<void()> hook);

    // The one random source of the game: every random pick goes through it, so a seed replays a run. Seeded with
    // kDefaultRandomSeed; a caller that wants varied runs (the desktop app) reseeds it with setSeed.
    Random& random() { return *random_; }
    static constexpr std::uint64_t kDefaultRandomSeed = 20260101;

    Scheduler& scheduler() { return scheduler_; }
    TweenRunner& tweens() { return tweens_; }
    SceneManager& scenes() { return *scenes_; }
    ComponentRunner& components() { return components_; }

    // One subsystem of type T per engine (physics, navigation), made as T(Engine&) on first use. They go after
    // the scenes, so components can still reach them while the scenes are torn down.
    template <typename T>
    T& extension();

    // --- objects
    // A new object under `parent`, or a root of the active scene.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of the tree, as a child of `parent` (or a root of the active scene) with the original's local pose.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // A copy placed at a world position and rotation.
    GameObject& instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            GameObject* parent = nullptr);
    // Marks for destruction at the end of this frame; from now on it gets no callbacks.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Destroys at once; for the engine's own teardown, never from inside a callback of the same tree.
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);

    // --- the application
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    bool hasFocus() const { return focused_; }
    void setFocus(bool focused);
    // Asks the loop to stop after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The application is ending: raises `quitting` once.
    void quit();

    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;

private:
    void beginFrame();
    void runFixedSteps();
    void runHooks(FramePhase phase);
    void endFrame();

    Time time_;
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<CalendarClock> calendar_;
    double frameDelta_ = 1.0 / 60.0;
    double accumulator_ = 0.0;
    int maxFixedSteps_ = 8;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool quitRaised_ = false;
    Scheduler scheduler_;
    TweenRunner tweens_;
    std::array<Event<>, kFramePhaseCount> hooks_;
    ComponentRunner components_;
    std::unique_ptr<Random> random_;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> extensions_;
    // Last member: its objects go first when the engine does.
    std::unique_ptr<SceneManager> scenes_;
};

template <typename T>
T& Engine::extension() {
    static const char key = 0; // one address per type
    for (const auto& [k, ext] : extensions_) {
        if (k == &key) {
            return *static_cast<T*>(ext.get());
        }
    }
    auto made = std::make_shared<T>(*this);
    extensions_.emplace_back(&key, made);
    return *made;
}

} // namespace engine
