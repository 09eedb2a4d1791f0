#pragma once

#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"

#include <memory>

namespace game {

// The popups the heads-up display opens that belong to other parts of the game (pause, decor shop, mini-game
// list, weapon popup, creative popup); GameplayPopups (game/ui/game_popups.h) opens them.
class IGameplayPopups {
public:
    virtual ~IGameplayPopups() = default;
    // UIPopupPausePresenter with game time stopped (ignoreTimeScale false, ignoreQueue true).
    virtual void OpenPause() = 0;
    // The rest with game time running (true, true).
    virtual void OpenDecorShop() = 0;
    virtual void OpenMiniGameList() = 0;
    virtual void OpenWeaponPopup() = 0;
    virtual void OpenCreativePopup() = 0;
};

// The car's on-screen controls under the drive group; the heads-up display hands them the bus once, when its
// view is ready.
class IVehicleInputController {
public:
    virtual ~IVehicleInputController() = default;
    virtual void Init(std::shared_ptr<framework::SignalBus> bus) = 0;
};

} // namespace game
