/*
 * Plays tweens and callbacks from one list sorted by start time. The Sequence handle locks its
 * weak state for each build call and does nothing when that state is gone. During play
 * SequenceState turns the progress of a pass into a time on the timeline, and showAt() brings the
 * entries to it. position_ and loop_ hold what was shown last, which tells the callbacks a step
 * has passed and when a new pass begins.
 */
#include "engine/tween/sequence.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace detail {

void SequenceState::insert(double at, std::shared_ptr<TweenState> tween) {
    // Negative and NaN times both become 0.
    at = at > 0.0 ? at : 0.0;
    tween->nestIn();
    const double end = at + tween->span();
    // Kept in timeline order; tweens at the same time keep the order they were put in.
    auto place = std::upper_bound(entries_.begin(), entries_.end(), at,
                                  [](double time, const Entry& entry) { return time < entry.at; });
    entries_.insert(place, Entry{at, std::move(tween), nullptr});
    extendTo(end);
}

void SequenceState::insertCallback(double at, std::function<void()> callback) {
    at = at > 0.0 ? at : 0.0;
    auto place = std::upper_bound(entries_.begin(), entries_.end(), at,
                                  [](double time, const Entry& entry) { return time < entry.at; });
    entries_.insert(place, Entry{at, nullptr, std::move(callback)});
    extendTo(at);
}

void SequenceState::extendTo(double length) {
    if (length > duration) {
        duration = length;
    }
}

// Under Yoyo, passes 0, 2, 4 go forward and 1, 3, 5 go back.
bool SequenceState::backwardsIn(double loop) const {
    return loopType == LoopType::Yoyo && std::fmod(loop, 2.0) >= 1.0;
}

void SequenceState::applyProgress(float eased, double raw, double loop) {
    if (loop != loop_) {
        changePass(loop);
    }
    // Linear (the default) keeps the timeline's time in full precision, so its tweens land where they should.
    double position = static_cast<double>(eased);
    if (ease == Ease::Linear) {
        // A raw 0.25 in a backward pass over 2 s gives 0.75, shown at 1.5 s.
        position = backwardsIn(loop) ? 1.0 - raw : raw;
    }
    showAt(position * duration);
}

void SequenceState::applyEnd(bool atStart, double loop) {
    if (loop != loop_) {
        changePass(loop);
    }
    // Uses the exact end, not a rounded product, so a callback placed at the very end is reached.
    showAt(atStart ? 0.0 : duration);
}

void SequenceState::changePass(double loop) {
    // The last update may have stopped short of the old pass's end, so that pass is finished
    // first; otherwise its remaining callbacks and final values would be skipped.
    if (loop_ >= 0.0) {
        showAt(backwardsIn(loop_) ? 0.0 : duration);
    }
    if (!backwardsIn(loop)) {
        // Incremental plays a sequence as Restart: its tweens know their own values, not a step to add.
        if (loopType != LoopType::Yoyo) {
            showAt(0.0, false);
        }
        // Below 0, so that callbacks at time 0 count as passed on the new pass's first step.
        position_ = -1.0;
    }
    loop_ = loop;
}

void SequenceState::showAt(double position, bool runCallbacks) {
    const bool forward = position >= position_ && runCallbacks;
    const double from = position_;
    position_ = position;
    // A step covers the times after `from` up to and including `position`: going 0.4 to 0.6 and
    // then 0.6 to 0.8 runs a callback at 0.6 once, in the first step.
    auto show = [position, from, forward](Entry& entry) {
        if (entry.tween) {
            entry.tween->seek(position - entry.at);
        } else if (forward && from < entry.at && entry.at <= position && entry.callback) {
            entry.callback();
        }
    };
    if (forward) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            show(entries_[i]);
        }
    } else {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            show(entries_[i]);
        }
    }
}

void SequenceState::onEnded() {
    // Nested tweens are driven only from here, so they are ended together with the sequence.
    for (auto& entry : entries_) {
        if (entry.tween) {
            entry.tween->kill(false);
        }
    }
}

} // namespace detail

Sequence& Sequence::insert(double at, const Tween& tween) {
    auto sequence = sequence_locked();
    auto state = tween.lockState();
    if (!sequence || !state) {
        return *this;
    }
    // The first test keeps a sequence from being put into itself.
    if (state == sequence || state->nested() || state->ended()) {
        log::warning("a tween that has ended, or already belongs to a sequence, cannot join another");
        return *this;
    }
    sequence->insert(at, std::move(state));
    return *this;
}

Sequence& Sequence::append(const Tween& tween) {
    if (auto sequence = sequence_locked()) {
        // Read before insert(), which moves the end of the timeline.
        const double at = sequence->duration;
        sequence->setLastAppendStart(at);
        insert(at, tween);
    }
    return *this;
}

// After appending 2 s and then 1 s, the last append starts at 2; joining a 3 s tween starts it at
// 2 too and lengthens the sequence to 5 s.
Sequence& Sequence::join(const Tween& tween) {
    if (auto sequence = sequence_locked()) {
        insert(sequence->lastAppendStart(), tween);
    }
    return *this;
}

// Adds length but no entry and leaves the join point alone, so a join() after an interval still
// starts with the last appended tween.
Sequence& Sequence::appendInterval(double seconds) {
    if (auto sequence = sequence_locked(); sequence && seconds > 0.0) {
        sequence->extendTo(sequence->duration + seconds);
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (auto sequence = sequence_locked()) {
        // Sits exactly at the current end and adds no length, so a following append() starts at
        // the same time.
        sequence->insertCallback(sequence->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::insertCallback(double at, std::function<void()> callback) {
    if (auto sequence = sequence_locked()) {
        sequence->insertCallback(at, std::move(callback));
    }
    return *this;
}

double Sequence::duration() const {
    auto sequence = sequence_locked();
    return sequence ? sequence->duration : 0.0;
}

} // namespace engine
