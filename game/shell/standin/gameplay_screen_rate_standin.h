#pragma once

#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/shell/signals/ad_signals.h"

#include <memory>

namespace game {

// Opens the rate-us popup when the game asks for a rating, as the heads-up display does; the heads-up display
// replaces this stand-in. The popup ignores the queue and the time scale, so play goes on behind it.
class GameplayScreenRateStandIn : public framework::IInitializable, public framework::di::IDisposable {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::IScreenManager>;

    GameplayScreenRateStandIn(std::shared_ptr<framework::SignalBus> signalBus,
                              std::shared_ptr<framework::IScreenManager> screenManager)
        : signalBus_(std::move(signalBus)), screenManager_(std::move(screenManager)) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnShowRate(const ShowRateSignal&);

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    bool subscribed_ = false;
};

} // namespace game
