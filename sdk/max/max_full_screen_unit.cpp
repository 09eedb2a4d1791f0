/*
 * Holds the steps that full-screen units share between their own handlers and the MAX client. IDs
 * become unit ids on the way to MAX, and maxFormat_ selects the ad format in each request. The
 * client must have been fetched during Init before a step touches MAX.
 */
#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/max/max_full_screen_units.h"
#include "sdk/tracking/tracking_default.h"

#include <fmt/format.h>

namespace sdk {

void MaxFullScreenUnit::logInit(AD_TYPE format) const {
    engine::log::info(fmt::format("==> {0} Ad {1} init! <==", CONSTANT::Prefix, enumName(format)));
}

void MaxFullScreenUnit::resetAndLoadAll(std::map<std::string, float>& failures,
                                        const std::vector<std::string>& unitIds) {
    for (const auto& unitId : unitIds) {
        failures[unitId] = 0;
    }
    for (const auto& unitId : unitIds) {
        Load(idOf(unitId));
    }
}

void MaxFullScreenUnit::loadUnit(std::int32_t ID) {
    if (!CheckID(ID)) {
        return;
    }
    const std::string unitId = unitIdOf(ID);
    engine::log::info(std::string(CONSTANT::Prefix) +
                      fmt::format("==>Start load {0} {1} <==", enumName(_adFomart), unitId));
    max().loadAd(maxFormat_, unitId);
}

bool MaxFullScreenUnit::isReady(std::int32_t ID) const {
    return max().isAdReady(maxFormat_, unitIdOf(ID));
}

void MaxFullScreenUnit::showUnit(std::int32_t ID, const std::string& placement) {
    max().showAd(maxFormat_, unitIdOf(ID), placement);
}

bool MaxFullScreenUnit::showTracked(std::int32_t ID, ShowCallback callback, const std::string& placement) {
    const bool accepted = AdUnitModule::Show(ID, std::move(callback), placement);
    // Set before the request to MAX: written afterwards, it could overwrite what a display or
    // display-failure handler stored during the call. The request goes out whatever the flag and
    // the base step say.
    _isUnitShowed = IsLoaded(ID);
    showUnit(ID, placement);
    return accepted;
}

void MaxFullScreenUnit::retryFromMainThread(float& failures, const std::string& unitId) {
    // The job gets a copy of the raised count: a third failure in a row waits 8 s, even if the
    // counter is reset meanwhile.
    const float count = ++failures;
    const std::int32_t ID = idOf(unitId);
    onMainThread([this, ID, count] { waitLoad(ID, backoff(count)); });
}

void MaxFullScreenUnit::reportPaid(const std::string& unitId, const services::MaxAdInfo& info) {
    raise(AdUnitEvent::OnPaid, payload(unitId, info));
    TrackingDefault::CheckMaxRev(info);
}

} // namespace sdk
