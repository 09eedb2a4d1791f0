#pragma once

#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/progress/notice_popups.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/world_signals.h"

#include <memory>
#include <vector>

namespace game {

class BotBehaviourController;

// Keeps the characters chasing the rat and shows the danger warning while any is; the rat house's safe range,
// death and a teleport clear it.
class PlayerInDanger : public framework::InjectableComponent<PlayerInDanger> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<INoticePopups> popups) {
        signalBus = std::move(bus);
        screenManager = std::move(popups);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<INoticePopups> screenManager;
    // A character chasing twice is listed twice; a chase end takes one entry out.
    std::vector<engine::Weak<BotBehaviourController>> Bots;
    bool IsWarning = false;
    bool IsOnSafeZone = false;

    void OnSafe();

protected:
    void start() override;
    void onDestroy() override;

private:
    void PlayerWarning(const PlayerBeingChasedSignal& signal);
    void OnDie(const OnPlayerDie&) { OnSafe(); }
    void OnTeleport(const OnStartTeleport&) { OnSafe(); }
    void EnterSafeZone(const PlayerOnSafeZoneSignal& signal);
    void ExitSafeZone(const PlayerOffSafeZoneSignal& signal) { IsOnSafeZone = signal.InSafeZone; }

    bool subscribed_ = false;
};

} // namespace game
