/*
 * Raises the stored open count in memory when the bus reports that user data has loaded, and hands
 * out that count and the first install date. Initialize has to run before that signal is fired, or
 * the run is not counted.
 */
#pragma once

#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/userdata/user_data_signals.h"
#include "template/models/pelmora_game_session_data.h"

#include <memory>

namespace apptemplate {

// Counts the runs of the application: one more each time the saved data has been loaded.
class PelmoraGameSessionDataController : public IPelmoraControllerData, public framework::IInitializable {
public:
    using Dependencies = framework::di::Deps<PelmoraGameSessionData, framework::SignalBus>;

    PelmoraGameSessionDataController(std::shared_ptr<PelmoraGameSessionData> gameSessionData,
                                     std::shared_ptr<framework::SignalBus> signalBus)
        : gameSessionData(std::move(gameSessionData)), signalBus(std::move(signalBus)) {}

    void Initialize() override { signalBus->Subscribe<&PelmoraGameSessionDataController::OnUserDataLoaded>(this); }

    PelmoraGameSessionData::TimePoint FirstInstallDate() const { return gameSessionData->FirstInstallTime(); }
    std::int32_t OpenTime() const { return gameSessionData->OpenTime; }

    std::shared_ptr<PelmoraGameSessionData> gameSessionData;

private:
    // Comes after the load, so the increment lands on the saved count: a stored 4 becomes 5, and a
    // fresh object goes from 0 to 1. Nothing here writes it to storage.
    void OnUserDataLoaded(const framework::UserDataLoadedSignal&) { ++gameSessionData->OpenTime; }

    std::shared_ptr<framework::SignalBus> signalBus;
};
BOOST_DESCRIBE_STRUCT(PelmoraGameSessionDataController, (), (gameSessionData))

} // namespace apptemplate
