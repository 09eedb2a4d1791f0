#include "game/progress/local_data_handle_service.h"

#include "game/shell/signals/progress_signals.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void LocalDataHandleService::SetCurrentCoin(std::int64_t value) {
    const std::int32_t old = gameData_->Coin;
    gameData_->Coin = saturate(value);
    signalBus_->Fire(
        OnLocalDataChangeSignal{LocalCurrencyType::Coin, saturate(static_cast<std::int64_t>(gameData_->Coin) - old)});
}

} // namespace game
