#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/interpolate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

// One running tween, owned by its TweenRunner. Typed tweens add the value they move.
class TweenState {
public:
    virtual ~TweenState() = default;

    // Advances by the clock's delta; false once the tween has ended.
    bool advance(double scaledDelta, double unscaledDelta);
    void kill(bool complete);
    // Ends at once without calling anything, after one of its callbacks threw.
    void abandon() { ended_ = true; }
    bool active() const { return !ended_ && !targetGone(); }
    bool ended() const { return ended_; }

    Ease ease = Ease::OutQuad;
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    std::function<bool()> alive;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

protected:
    // Reads the start value when the tween starts moving (after its delay).
    virtual void begin() {}
    virtual void applyProgress(float eased) = 0;
    // Sets exactly the start (reversed) or the end value.
    virtual void applyEnd(bool atStart) = 0;

private:
    void step(double delta);
    void showProgress(double progress);
    void finish();
    void end(bool callKill);
    bool targetGone() const { return alive && !alive(); }

    bool started_ = false;
    bool ended_ = false;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
    std::int64_t completedLoops_ = 0;
};

template <typename T>
class ValueTween final : public TweenState {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T start, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(std::move(start)), end_(std::move(end)) {}

private:
    void begin() override {
        if (getter_) {
            start_ = getter_();
        }
    }
    void applyProgress(float eased) override { setter_(interpolate(start_, end_, eased)); }
    void applyEnd(bool atStart) override { setter_(atStart ? start_ : end_); }

    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_;
    T end_;
};

// A delayed call: a tween that moves nothing.
class CallTween final : public TweenState {
    void applyProgress(float) override {}
    void applyEnd(bool) override {}
};

} // namespace detail

// A handle to a tween. It does not keep the tween alive: once the tween has ended every call is harmless.
// Setters return the handle so they chain. The default ease is OutQuad; the default clock is scaled time.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Tween& setEase(Ease ease);
    Tween& setDelay(double seconds);
    // count -1 loops forever (and never completes).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled time keeps running while the time scale is 0.
    Tween& setUnscaledTime(bool unscaled = true);
    // While alive() is false the tween stops without calling anything (its setter and callbacks included).
    Tween& setTarget(std::function<bool()> alive);
    template <typename U>
    Tween& setTarget(std::weak_ptr<U> target) {
        auto alive = [target = std::move(target)] { return !target.expired(); };
        return setTarget(std::function<bool()>(alive));
    }
    Tween& onUpdate(std::function<void()> callback);
    Tween& onComplete(std::function<void()> callback);
    // Runs when the tween ends, completed or killed (not when its target is gone).
    Tween& onKill(std::function<void()> callback);
    Tween& pause();
    Tween& play();

    // Ends the tween; with complete, it first jumps to its end value and calls onComplete.
    void kill(bool complete = false);
    void complete() { kill(true); }

    bool isActive() const;
    bool isPlaying() const;

private:
    template <typename F>
    Tween& edit(F&& change) {
        if (auto state = state_.lock()) {
            change(*state);
        }
        return *this;
    }

    std::weak_ptr<detail::TweenState> state_;
};

} // namespace engine
