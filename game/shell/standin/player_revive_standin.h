#pragma once

#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "game/progress/local_data/user_local_data.h"
#include "game/shell/signals/player_signals.h"

#include <memory>

namespace game {

// The player control's part of a revival that the shell needs: the first revival ever asks for a rating and
// marks the first death as seen (saved with the rest of the player's data). The player control replaces this
// stand-in.
class PlayerReviveStandIn : public framework::IInitializable, public framework::di::IDisposable {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus, UserLocalData>;

    PlayerReviveStandIn(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<UserLocalData> userLocalData)
        : signalBus_(std::move(signalBus)), userLocalData_(std::move(userLocalData)) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnRevive(const OnPlayerRevive&);

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<UserLocalData> userLocalData_;
    bool subscribed_ = false;
};

} // namespace game
