#pragma once

#include "engine/tween/tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {

// A timeline of tweens and callbacks played as one tween: its own loops, delay, ease (Linear by default, over
// the timeline's time), clock and callbacks. The tweens put in it leave their runner and are moved by it.
class SequenceState final : public TweenState {
public:
    SequenceState() { ease = Ease::Linear; }

    void insert(double at, std::shared_ptr<TweenState> tween);
    void insertCallback(double at, std::function<void()> callback);
    // Grows the timeline to at least this length (an interval at its end).
    void extendTo(double length);
    double lastAppendStart() const { return lastAppendStart_; }
    void setLastAppendStart(double at) { lastAppendStart_ = at; }

protected:
    void applyProgress(float eased, double raw, double loop) override;
    void applyEnd(bool atStart, double loop) override;
    void onEnded() override;

private:
    struct Entry {
        double at = 0.0;
        std::shared_ptr<TweenState> tween; // or a callback
        std::function<void()> callback;
    };

    // Moves every tween to the timeline's time `position`, in timeline order going forward and in reverse going
    // back (so the earliest tween of a target has the last word when rewinding), and runs the callbacks passed
    // going forward. A rewind to the start of a new pass runs no callbacks (the pass runs those at 0 itself).
    void showAt(double position, bool runCallbacks = true);
    // Leaves the pass in `loop_` and gets ready for the pass `loop`.
    void changePass(double loop);
    bool backwardsIn(double loop) const;

    std::vector<Entry> entries_;
    double lastAppendStart_ = 0.0;
    double position_ = -1.0; // where the timeline was last shown; below 0 before the pass begins
    double loop_ = -1.0;     // the pass being shown, -1 before the first
};

} // namespace detail

// A handle to a sequence: build it, then let it play. Tweens given to it leave their runner and play at their
// place on its timeline (a tween looping forever plays once there), on the sequence's clock: their own delays
// count, their own pause and clock settings do not. Build a sequence before its first update.
//     Sequence s = tweens.sequence();
//     s.append(move).join(fade).appendInterval(0.5).appendCallback(done).setLoops(2, LoopType::Yoyo);
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::SequenceState> state)
        : Tween(std::weak_ptr<detail::TweenState>(state)), sequence_(std::move(state)) {}

    // After everything already in the sequence.
    Sequence& append(const Tween& tween);
    // At the same time as the last appended (or joined) tween.
    Sequence& join(const Tween& tween);
    // At a time on the timeline, in seconds from its start.
    Sequence& insert(double at, const Tween& tween);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(double at, std::function<void()> callback);

    // The length of one pass, delays of the tweens included.
    double duration() const;

private:
    std::shared_ptr<detail::SequenceState> sequence_locked() const { return sequence_.lock(); }

    std::weak_ptr<detail::SequenceState> sequence_;
};

} // namespace engine
