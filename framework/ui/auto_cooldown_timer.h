#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "framework/app/application_signals.h"
#include "framework/signals/signal_bus.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace framework {

// A countdown that ticks coarsely while much time is left (a day, an hour, a minute) and every second at the end,
// reporting the seconds left at each tick, and catching up on the time spent away from the app.
class AutoCooldownTimer {
public:
    using Dependencies = di::Deps<SignalBus>;
    static constexpr std::int64_t MIN_DAYS = 30;
    static constexpr std::int64_t MIN_HOURS = 24;
    static constexpr std::int64_t MIN_MINUTES = 60;

    explicit AutoCooldownTimer(std::shared_ptr<SignalBus> signalBus);
    ~AutoCooldownTimer();
    AutoCooldownTimer(const AutoCooldownTimer&) = delete;
    AutoCooldownTimer& operator=(const AutoCooldownTimer&) = delete;

    AutoCooldownTimer& CountDown(std::int64_t seconds, std::function<void(std::int64_t)> onEveryCycle,
                                 std::function<void()> onComplete);
    void Dispose();

    std::int64_t CurrentCooldownTime() const { return currentCooldownTime_; }
    std::int64_t TickLength() const { return tick_; }
    static std::int64_t TickLengthFor(std::int64_t seconds);

    void OnUpdateTimeAfterFocus(const UpdateTimeAfterFocusSignal& signal);

private:
    void Start();
    void Stop();
    engine::Task<void> Run(std::int64_t period, engine::CancellationToken token);
    // True when the countdown goes on.
    bool Tick();

    std::shared_ptr<SignalBus> signalBus_;
    std::int64_t currentCooldownTime_ = 0;
    std::int64_t tick_ = 1;
    std::function<void(std::int64_t)> onEveryCycle_;
    std::function<void()> onComplete_;
    std::unique_ptr<engine::CancellationSource> running_;
    bool subscribed_ = false;
};

} // namespace framework
