#include "sdk/admob/admob_unit_module.h"

#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/qolt_data.h"

#include <fmt/format.h>

namespace sdk {

services::AdMobClient& AdMobUnitModule::client() const {
    return *KitEnvironment::current().admob;
}

std::string AdMobUnitModule::unitIdOf(std::int32_t ID) const {
    const auto ids = _unitIDs();
    return ID >= 0 && static_cast<std::size_t>(ID) < ids.size() ? ids[static_cast<std::size_t>(ID)] : std::string();
}

void AdMobUnitModule::raiseUnit(AdUnitEvent event, const std::string& unitId, KitValue detail) {
    raise(event, {unitId, std::move(detail), _placement});
}

void AdMobUnitModule::onMainThread(std::function<void()> action) {
    MainThreadDispatcher::wkr()->AddJob([life = std::weak_ptr<int>(life_), action = std::move(action)] {
        if (!life.expired()) {
            action();
        }
    });
}

void AdMobUnitModule::logStart(const std::string& unitId) const {
    engine::log::info(std::string(CONSTANT::Prefix) + fmt::format("==> Start load {0} ID:", enumName(_adFomart)) +
                      unitId + " <==");
}

void AdMobUnitModule::logLoadFailed(const services::AdMobError& error) const {
    engine::log::error(fmt::format("{0}==>Load ad {1}  failed, code: ", CONSTANT::Prefix, enumName(_adFomart)) +
                       std::to_string(error.code) + " <==");
}

std::optional<KitTimers::Id> AdMobUnitModule::startWaitLoad(double delay, std::int32_t ID) {
    return timers_.after(KitTimers::Clock::Scaled, delay, [this, ID] { Load(ID); });
}

} // namespace sdk
