#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/max/max_full_screen_units.h"
#include "sdk/tracking/tracking_default.h"

#include <fmt/format.h>

namespace sdk {
namespace {
constexpr auto kFormat = services::MaxFullScreenFormat::Rewarded;
}

AdUnitModule& AdUnitmoduleReward_Max::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    useClient();
    engine::log::info(fmt::format("==> {0} Ad {1} init! <==", CONSTANT::Prefix, enumName(format)));
    auto& c = max().callbacks(kFormat);
    subscribe(c.onAdLoaded, [this](auto& id, auto& info) { OnRewardedAdLoadedEvent(id, info); });
    subscribe(c.onAdLoadFailed, [this](auto& id, auto& error) { OnRewardedAdFailedEvent(id, error); });
    subscribe(c.onAdDisplayed, [this](auto& id, auto& info) { OnRewardedAdDisplayedEvent(id, info); });
    subscribe(c.onAdDisplayFailed,
              [this](auto& id, auto& error, auto& info) { OnRewardedAdFailedToDisplayEvent(id, error, info); });
    subscribe(c.onAdClicked, [this](auto& id, auto& info) { OnRewardedAdClickedEvent(id, info); });
    subscribe(c.onAdHidden, [this](auto& id, auto& info) { OnRewardedAdDismissedEvent(id, info); });
    subscribe(c.onAdReceivedReward,
              [this](auto& id, auto& reward, auto& info) { OnRewardedAdReceivedRewardEvent(id, reward, info); });
    subscribe(c.onAdRevenuePaid, [this](auto& id, auto& info) { Rewarded_OnAdRevenuePaidEvent(id, info); });
    for (const auto& unitId : unitIds) {
        _rewardedRetryAttempts[unitId] = 0;
    }
    for (const auto& unitId : unitIds) {
        Load(idOf(unitId));
    }
    return *this;
}

void AdUnitmoduleReward_Max::Load(std::int32_t ID) {
    if (!CheckID(ID)) {
        return;
    }
    const std::string unitId = unitIdOf(ID);
    engine::log::info(std::string(CONSTANT::Prefix) +
                      fmt::format("==>Start load {0} {1} <==", enumName(_adFomart), unitId));
    max().loadAd(kFormat, unitId);
}

bool AdUnitmoduleReward_Max::IsLoaded(std::int32_t ID) {
    return max().isInitialized() && max().isAdReady(kFormat, unitIdOf(ID));
}

bool AdUnitmoduleReward_Max::Show(std::int32_t ID, ShowCallback callback, std::string placement) {
    const bool accepted = AdUnitModule::Show(ID, std::move(callback), placement);
    _isUnitShowed = IsLoaded(ID);
    max().showAd(kFormat, unitIdOf(ID), placement);
    return accepted;
}

void AdUnitmoduleReward_Max::Hide(std::int32_t) {
    throw NotImplemented("Hide of a MAX rewarded ad");
}

void AdUnitmoduleReward_Max::delayCallAction(float timeDelay, std::function<void()> action) {
    if (engine().timeScale() != 0.0f) {
        timers_.after(KitTimers::Clock::Scaled, timeDelay, std::move(action));
    } else {
        atEndOfFrame(std::move(action));
    }
}

void AdUnitmoduleReward_Max::OnRewardedAdLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad loaded ", CONSTANT::Prefix, enumName(_adFomart)) + unitId + " <==");
    raise(AdUnitEvent::OnLoaded, payload(unitId, info));
    _rewardedRetryAttempts[unitId] = 0;
}

void AdUnitmoduleReward_Max::OnRewardedAdFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error) {
    engine::log::error(fmt::format(" {0} ==> {1} ad {2} load fail error: {3} <==", CONSTANT::Prefix,
                                   enumName(_adFomart), unitId, error.code));
    raise(AdUnitEvent::OnLoadFailed, payload(unitId, error.message));
    const float failures = ++_rewardedRetryAttempts[unitId];
    const std::int32_t ID = idOf(unitId);
    onMainThread([this, ID, failures] { waitLoad(ID, backoff(failures)); });
}

void AdUnitmoduleReward_Max::OnRewardedAdDisplayedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad {2} showed!!! <==", CONSTANT::Prefix, enumName(_adFomart), unitId));
    raise(AdUnitEvent::OnShowed, payload(unitId, info));
    _isRewarded = false;
    InvokeCallback(idOf(unitId), AdUnitState::Open);
}

void AdUnitmoduleReward_Max::OnRewardedAdFailedToDisplayEvent(const std::string& unitId,
                                                              const services::MaxErrorInfo& error,
                                                              const services::MaxAdInfo&) {
    engine::log::error(fmt::format(" {0} ==> {1} ad {2} show fail error: {3} <==", CONSTANT::Prefix,
                                   enumName(_adFomart), unitId, error.code));
    raise(AdUnitEvent::OnShowFailed, payload(unitId, error.message));
    _isUnitShowed = false;
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Interupt);
    if (keepTryReload(AD_TYPE::Reward)) {
        Load(ID);
    }
}

void AdUnitmoduleReward_Max::OnRewardedAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad {2} clicked!!! <==", CONSTANT::Prefix, enumName(_adFomart), unitId));
    raise(AdUnitEvent::OnClick, payload(unitId, info));
    InvokeCallback(idOf(unitId), AdUnitState::Click);
}

void AdUnitmoduleReward_Max::OnRewardedAdDismissedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad {2} closed!!! <==", CONSTANT::Prefix, enumName(_adFomart), unitId));
    raise(AdUnitEvent::OnClosed, payload(unitId, info));
    _isUnitShowed = false;
    const std::int32_t ID = idOf(unitId);
    Load(ID);
    delayCallAction(0.2f, [this, ID, unitId, info] {
        InvokeCallback(ID, AdUnitState::Closed);
        if (!_isRewarded) {
            return;
        }
        engine::log::info(
            fmt::format(" {0} ==> {1} ad {2} rewarded!!! <==", CONSTANT::Prefix, enumName(_adFomart), unitId));
        raise(AdUnitEvent::OnRewarded, payload(unitId, info));
        InvokeCallback(ID, AdUnitState::Watched);
    });
}

void AdUnitmoduleReward_Max::OnRewardedAdReceivedRewardEvent(const std::string&, const services::MaxReward&,
                                                             const services::MaxAdInfo&) {
    _isRewarded = true;
}

void AdUnitmoduleReward_Max::Rewarded_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad {2} paid!!! <==", CONSTANT::Prefix, enumName(_adFomart), unitId));
    raise(AdUnitEvent::OnPaid, payload(unitId, info));
    TrackingDefault::CheckMaxRev(info);
}

} // namespace sdk
