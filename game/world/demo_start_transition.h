#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/screen_transition_cover.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

// The screen transition overlay: covers the screen around deaths, teleports and mini-games and uncovers it
// again, resetting the room culling to the rat house when it uncovers after a revive or a teleport. Its waits
// run in game time; the cover's own fade is the platform's.
class DemoStartTransition : public framework::InjectableComponent<DemoStartTransition> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    // Made on the object when none is set.
    engine::Weak<engine::ScreenTransitionCover> animator;
    std::shared_ptr<framework::SignalBus> signalBus;

    void OnPlayerDie();
    void OnPlayerRevive();
    void OnStartTeleport(const game::OnStartTeleport& signal);
    void OnCompleteTeleport();
    void OnStartTransitionMiniGame(const StartTransitionMiniGame& signal);
    void OnEndTransitionMiniGame();
    void OnCompleteMiniGame();

    // Toggles the cover between running and paused while it plays.
    void PauseOrResume();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void cover();
    void uncover();
    void setDuration(float seconds);
    void uncoverWithCullingReset();
    bool subscribed_ = false;
};

} // namespace game
