#pragma once

#include "framework/signals/signal_bus.h"
#include "game/progress/local_data/game_data.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/progress/local_data/user_local_data.h"

#include <cstdint>
#include <memory>

namespace game {

// The gate to the saved player state. A stand-in with what the shell uses (coins and the tutorial data) until
// the progress subsystem brings the whole facade. It changes the live objects in place and never saves.
class LocalDataHandleService {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus, GameData, UserLocalData, TutorialData>;

    LocalDataHandleService(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<GameData> gameData,
                           std::shared_ptr<UserLocalData> userLocalData, std::shared_ptr<TutorialData> tutorialData)
        : tutorialData(std::move(tutorialData)), userLocalData(std::move(userLocalData)),
          gameData_(std::move(gameData)), signalBus_(std::move(signalBus)) {}

    std::int32_t CurrentCoin() const { return gameData_->Coin; }
    // Stores the balance (saturated to 32 bits) and reports the change.
    void SetCurrentCoin(std::int64_t value);

    // The camera look sensitivity from 0 to 1; a new player's 0.5 while no settings are stored.
    float Sensitivity() const {
        return gameData_->LocalSettingsData ? gameData_->LocalSettingsData->Sensitivity : 0.5f;
    }

    std::shared_ptr<TutorialData> tutorialData;
    std::shared_ptr<UserLocalData> userLocalData;

private:
    std::shared_ptr<GameData> gameData_;
    std::shared_ptr<framework::SignalBus> signalBus_;
};

} // namespace game
