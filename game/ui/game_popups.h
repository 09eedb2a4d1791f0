#pragma once

#include "framework/di/container.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/ui/gameplay/gameplay_popups.h"

#include <memory>

namespace game {

// The heads-up display's popups: pause with game time stopped, the others with it running.
class GameplayPopups : public IGameplayPopups {
public:
    using Interfaces = framework::di::TypeList<IGameplayPopups>;
    using Dependencies = framework::di::Deps<framework::IScreenManager>;

    explicit GameplayPopups(std::shared_ptr<framework::IScreenManager> screenManager)
        : screenManager_(std::move(screenManager)) {}

    void OpenPause() override;
    void OpenDecorShop() override;
    void OpenMiniGameList() override;
    void OpenWeaponPopup() override;
    void OpenCreativePopup() override;

private:
    std::shared_ptr<framework::IScreenManager> screenManager_;
};

} // namespace game
