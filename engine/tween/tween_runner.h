#pragma once

#include "engine/core/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Advances every running tween. The engine calls update() once per frame, after late update.
// A tween started outside update() first moves in the next update(), by that frame's delta; one started
// during update() (from a callback) first moves in the update after. A tween reaches exactly its end value
// on its last update. An exception in a tween's setter or callback is logged and ends that tween.
class TweenRunner {
public:
    explicit TweenRunner(const Time& time) : time_(time) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void update();

    const Time& time() const { return time_; }

    // Tweens from the getter's value (read when the tween starts moving, after its delay) to end.
    // T: float, Vector2/3/4, Quaternion or Color.
    template <typename T, typename Getter, typename Setter>
    Tween to(Getter getter, Setter setter, T end, double duration) {
        T start = end;
        return add(std::make_shared<detail::ValueTween<T>>(std::function<T()>(std::move(getter)),
                                                           std::function<void(const T&)>(std::move(setter)),
                                                           std::move(start), std::move(end)),
                   duration);
    }

    template <typename T, typename Setter>
    Tween fromTo(T start, T end, double duration, Setter setter) {
        return add(std::make_shared<detail::ValueTween<T>>(nullptr, std::function<void(const T&)>(std::move(setter)),
                                                           std::move(start), std::move(end)),
                   duration);
    }

    // Tweens from the getter's value towards an end asked for again at every update (a target that moves), so
    // the last update lands exactly on where the end is then.
    template <typename T, typename Getter, typename Setter, typename EndGetter>
    Tween toMoving(Getter getter, Setter setter, EndGetter end, double duration) {
        T start{};
        return add(std::make_shared<detail::ValueTween<T>>(std::function<T()>(std::move(getter)),
                                                           std::function<void(const T&)>(std::move(setter)), start,
                                                           start, std::function<T()>(std::move(end))),
                   duration);
    }

    // From the getter's position to `end` in `jumps` hops, each an arc `height` above the straight way.
    Tween jump(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end, float height,
               int jumps, double duration);

    // Calls the callback once, after the given seconds (scaled time unless set otherwise on the handle).
    Tween delayedCall(double seconds, std::function<void()> callback);

    // An empty sequence to fill with append, join, insert and callbacks; it plays as one tween.
    Sequence sequence();

    // Tweens not yet ended, started during an update included (those inside a sequence count as its part).
    std::size_t activeCount() const;

private:
    Tween add(std::shared_ptr<detail::TweenState> tween, double duration);

    const Time& time_;
    std::vector<std::shared_ptr<detail::TweenState>> running_;
    std::vector<std::shared_ptr<detail::TweenState>> startedDuringUpdate_;
    bool updating_ = false;
};

} // namespace engine
