#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/interpolate.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Restart jumps back to the start each loop, Yoyo runs back and forth, Incremental goes on from where the
// last loop ended (each loop moves by end - start once more).
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// One running tween, owned by its TweenRunner (or by the sequence it was put in). What it shows is a function
// of the time since it was made: advance() adds the clock's delta and shows that moment, so a tween lands on
// its end value exactly and a sequence can move its tweens to any time, backwards included.
class TweenState {
public:
    virtual ~TweenState() = default;

    // Advances by the clock's delta; false once the tween has ended (or belongs to a sequence).
    bool advance(double scaledDelta, double unscaledDelta);
    void kill(bool complete);
    // Ends at once without calling anything, after one of its callbacks threw.
    void abandon() { ended_ = true; }
    bool active() const { return !ended_ && !targetGone(); }
    bool ended() const { return ended_; }
    bool nested() const { return nested_; }

    // Delay plus every loop; a nested tween never loops forever.
    double span() const;
    // Hands the tween to a sequence: the runner lets go of it and the sequence moves it with seek().
    void nestIn();
    // Shows the tween `time` seconds after its start (its delay included). Before the start, a tween that has
    // already moved goes back to its start value.
    void seek(double time);

    Ease ease = Ease::OutQuad;
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    bool snapping = false;
    std::function<bool()> alive;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

protected:
    // Reads the start value when the tween starts moving (after its delay).
    virtual void begin() {}
    // `eased`: the eased progress in the current loop (already turned round on a yoyo's way back); `raw`: the
    // plain time progress in the loop; `loop`: how many loops were done before this one.
    virtual void applyProgress(float eased, double raw, double loop) = 0;
    // Sets exactly the start value (atStart) or the end value of the given loop.
    virtual void applyEnd(bool atStart, double loop) = 0;
    // Called once the tween has ended, completed or killed (a sequence ends its tweens then).
    virtual void onEnded() {}

private:
    void moveTo(double time);
    void reachEnd();
    void finish();
    bool targetGone() const { return alive && !alive(); }

    bool started_ = false;
    bool ended_ = false;
    bool nested_ = false;
    bool passCompleted_ = false; // a nested tween completes once per pass of its sequence
    double elapsed_ = 0.0;       // since the tween was made, its delay included
};

// How a tween value is rounded when snapping is on: whole numbers for floats and vectors; rotations and
// colours are left as they are.
inline float snapped(float v) {
    return std::round(v);
}
inline Vector2 snapped(const Vector2& v) {
    return glm::round(v);
}
inline Vector3 snapped(const Vector3& v) {
    return glm::round(v);
}
inline Vector4 snapped(const Vector4& v) {
    return glm::round(v);
}
inline Quaternion snapped(const Quaternion& q) {
    return q;
}
inline Color snapped(const Color& c) {
    return c;
}

// Where loop number `loop` of an Incremental tween starts: the start moved on by (end - start) per loop.
template <typename T>
T advancedBy(const T& start, const T& end, double loop) {
    return start + (end - start) * static_cast<float>(loop);
}
inline Quaternion advancedBy(const Quaternion& start, const Quaternion& end, double loop) {
    const Quaternion step = end * glm::inverse(start);
    const float angle = glm::angle(step) * static_cast<float>(loop);
    return glm::normalize(glm::angleAxis(angle, glm::axis(step)) * start);
}
inline Color advancedBy(const Color& start, const Color& end, double loop) {
    const auto f = static_cast<float>(loop);
    return {start.r + (end.r - start.r) * f, start.g + (end.g - start.g) * f, start.b + (end.b - start.b) * f,
            start.a + (end.a - start.a) * f};
}

template <typename T>
class ValueTween : public TweenState {
public:
    // `endGetter`, when set, is asked for the end value at every update (an end that moves: a look-at target).
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T start, T end,
               std::function<T()> endGetter = nullptr)
        : getter_(std::move(getter)), setter_(std::move(setter)), endGetter_(std::move(endGetter)),
          start_(std::move(start)), end_(std::move(end)) {}

protected:
    void begin() override {
        if (getter_) {
            start_ = getter_();
        }
    }
    void applyProgress(float eased, double raw, double loop) override {
        followEnd();
        set(valueAt(eased, raw, loop));
    }
    void applyEnd(bool atStart, double loop) override {
        followEnd();
        if (atStart) {
            set(start_);
        } else if (loopType == LoopType::Incremental && loop > 0.0) {
            set(advancedBy(start_, end_, loop + 1.0));
        } else {
            set(end_);
        }
    }
    virtual T valueAt(float eased, double /*raw*/, double loop) const {
        if (loopType == LoopType::Incremental && loop > 0.0) {
            return interpolate(advancedBy(start_, end_, loop), advancedBy(start_, end_, loop + 1.0), eased);
        }
        return interpolate(start_, end_, eased);
    }
    const T& start() const { return start_; }
    const T& end() const { return end_; }

private:
    void followEnd() {
        if (endGetter_) {
            end_ = endGetter_();
        }
    }
    void set(const T& value) { setter_(snapping ? snapped(value) : value); }

    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    std::function<T()> endGetter_;
    T start_;
    T end_;
};

// A position that hops `jumps` times on its way to the end point, each hop an arc `height` high above the
// straight line; the ease shapes the way along, the hops keep an even rhythm.
class JumpTween final : public ValueTween<Vector3> {
public:
    JumpTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end, float height,
              int jumps)
        : ValueTween<Vector3>(std::move(getter), std::move(setter), end, end), height_(height),
          jumps_(jumps > 0 ? jumps : 1) {}

private:
    Vector3 valueAt(float eased, double raw, double loop) const override;

    float height_;
    int jumps_;
};

// A delayed call: a tween that moves nothing.
class CallTween final : public TweenState {
    void applyProgress(float, double, double) override {}
    void applyEnd(bool, double) override {}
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
    // count -1 loops forever (and never completes; inside a sequence it plays once).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled time keeps running while the time scale is 0.
    Tween& setUnscaledTime(bool unscaled = true);
    // Rounds every value set to whole numbers (floats and vectors), for pixel-exact UI.
    Tween& setSnapping(bool snapping = true);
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
    // One loop's length plus the delay (all loops when finite), 0 once the tween is gone.
    double span() const;

private:
    friend class Sequence;
    std::shared_ptr<detail::TweenState> lockState() const { return state_.lock(); }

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
