/*
 * Counts seconds down in a detached coroutine and hands the running value to a callback. CountDown
 * stores the counter and callbacks and calls Start, which replaces the current loop with a new
 * one; Run sleeps for one period, then lets Tick report, subtract and decide whether the loop goes
 * on. A focus signal takes the time spent away off the same counter and restarts the loop. Stop
 * ends a loop through its cancellation token.
 */
#include "framework/ui/auto_cooldown_timer.h"

#include "engine/tasks/awaitables.h"

#include <cmath>

namespace framework {

AutoCooldownTimer::AutoCooldownTimer(std::shared_ptr<SignalBus> signalBus) : signalBus_(std::move(signalBus)) {
    signalBus_->Subscribe<&AutoCooldownTimer::OnUpdateTimeAfterFocus>(this);
    subscribed_ = true;
}

AutoCooldownTimer::~AutoCooldownTimer() {
    Dispose();
}

// The comparisons are strict, so a limit itself gets the finer tick: 86401 seconds tick by the
// hour, 86400 by the minute and 3600 by the second.
std::int64_t AutoCooldownTimer::TickLengthFor(std::int64_t seconds) {
    if (seconds > MIN_DAYS * 86400) {
        return 86400;
    }
    if (seconds > MIN_HOURS * 3600) {
        return 3600;
    }
    if (seconds > MIN_MINUTES * 60) {
        return 60;
    }
    return 1;
}

AutoCooldownTimer& AutoCooldownTimer::CountDown(std::int64_t seconds, std::function<void(std::int64_t)> onEveryCycle,
                                                std::function<void()> onComplete) {
    currentCooldownTime_ = seconds;
    onEveryCycle_ = std::move(onEveryCycle);
    onComplete_ = std::move(onComplete);
    Start();
    return *this;
}

void AutoCooldownTimer::Start() {
    // The old loop is cancelled first, or two loops would subtract from the same counter.
    Stop();
    tick_ = TickLengthFor(currentCooldownTime_);
    running_ = std::make_unique<engine::CancellationSource>();
    Run(tick_, running_->token()).forget();
}

void AutoCooldownTimer::Stop() {
    if (running_) {
        running_->cancel();
        running_.reset();
    }
}

engine::Task<void> AutoCooldownTimer::Run(std::int64_t period, engine::CancellationToken token) {
    // Real time, so the countdown keeps pace with the clock whatever the game's time scale.
    while (!token.isCancellationRequested()) {
        co_await engine::delay(static_cast<double>(period), engine::TimeKind::Realtime, token);
        if (token.isCancellationRequested() || !Tick()) {
            co_return;
        }
    }
}

bool AutoCooldownTimer::Tick() {
    if (onEveryCycle_) {
        onEveryCycle_(currentCooldownTime_);
    }
    if (currentCooldownTime_ <= 0) {
        Stop();
        // Called through a copy, since the callback may call CountDown or Dispose and so replace
        // the stored function while it runs.
        if (auto done = onComplete_) {
            done();
        }
        return false;
    }
    // This tick's time is spent before a switch to a finer tick, so the switch does not lag one coarse tick.
    currentCooldownTime_ -= tick_;
    // From 3660 with a 60-second tick the counter falls to 3600, which calls for a 1-second tick:
    // Start launches a loop with that period, and false ends this one.
    if (tick_ != 1 && TickLengthFor(currentCooldownTime_) != tick_) {
        Start();
        return false;
    }
    return true;
}

void AutoCooldownTimer::OnUpdateTimeAfterFocus(const UpdateTimeAfterFocusSignal& signal) {
    if (!onEveryCycle_ && !onComplete_) {
        return; // not counting down, or disposed
    }
    // Whole seconds only: 90.7 seconds away take off 90.
    currentCooldownTime_ -= static_cast<std::int64_t>(std::floor(signal.MinimizeTime));
    if (currentCooldownTime_ > 0) {
        Start();
    } else {
        Stop();
        if (auto done = onComplete_) {
            done();
        }
    }
}

void AutoCooldownTimer::Dispose() {
    // With both callbacks empty, a late focus signal returns at once. The flag below lets Dispose
    // run again from the destructor without a second unsubscribe.
    onEveryCycle_ = nullptr;
    onComplete_ = nullptr;
    Stop();
    if (subscribed_) {
        subscribed_ = false;
        signalBus_->TryUnsubscribe<&AutoCooldownTimer::OnUpdateTimeAfterFocus>(this);
    }
}

} // namespace framework
