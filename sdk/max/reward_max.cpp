/*
 * Loads the rewarded full screen ads of MAX in advance, shows one on request and fetches the next
 * after it closes. A reward takes two steps: the client's reward callback only sets _isRewarded,
 * and the action delayed by the dismissed handler reads it and reports Watched after Closed. That
 * flag is shared by all units of the module; the displayed handler clears it, so it speaks for the
 * latest ad on screen. _isUnitShowed is cleared when an ad closes or fails to display, which keeps
 * the base class's focus check from reporting an interrupt.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/max/max_full_screen_units.h"

#include <fmt/format.h>

namespace sdk {

AdUnitModule& AdUnitmoduleReward_Max::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    using U = AdUnitmoduleReward_Max;
    initUnits(module, format, unitIds, *this,
              Handlers<U>{&U::OnRewardedAdLoadedEvent, &U::OnRewardedAdFailedEvent, &U::OnRewardedAdDisplayedEvent,
                          &U::OnRewardedAdFailedToDisplayEvent, &U::OnRewardedAdClickedEvent,
                          &U::OnRewardedAdDismissedEvent, &U::Rewarded_OnAdRevenuePaidEvent});
    // The reward callback is not among the handlers given to initUnits, so it is subscribed
    // separately, still before the first loads start.
    subscribe(callbacks().onAdReceivedReward,
              [this](auto& id, auto& reward, auto& info) { OnRewardedAdReceivedRewardEvent(id, reward, info); });
    resetAndLoadAll(_rewardedRetryAttempts, unitIds);
    return *this;
}

void AdUnitmoduleReward_Max::Load(std::int32_t ID) {
    loadUnit(ID);
}

bool AdUnitmoduleReward_Max::IsLoaded(std::int32_t ID) {
    // Readiness is asked only after the client has initialised.
    return max().isInitialized() && isReady(ID);
}

bool AdUnitmoduleReward_Max::Show(std::int32_t ID, ShowCallback callback, std::string placement) {
    return showTracked(ID, std::move(callback), placement);
}

// Throws instead of ignoring the call. Init_::Hide does not catch it, so a caller that hides this
// format has to expect the exception.
void AdUnitmoduleReward_Max::Hide(std::int32_t) {
    throw NotImplemented("Hide of a MAX rewarded ad");
}

// Runs the action after a delay that follows the game's speed: 0.2 seconds take 0.4 real seconds
// at time scale 0.5. At scale 0 a scaled timer would never fire, so the action runs at the end of
// the frame. The scale is read once, so a pause that begins later holds the timer until time moves
// again.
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
    // A success ends the row of failures, so the next one counts from zero.
    _rewardedRetryAttempts[unitId] = 0;
}

void AdUnitmoduleReward_Max::OnRewardedAdFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error) {
    engine::log::error(fmt::format(" {0} ==> {1} ad {2} load fail error: {3} <==", CONSTANT::Prefix,
                                   enumName(_adFomart), unitId, error.code));
    raise(AdUnitEvent::OnLoadFailed, payload(unitId, error.message));
    retryFromMainThread(_rewardedRetryAttempts[unitId], unitId);
}

void AdUnitmoduleReward_Max::OnRewardedAdDisplayedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad {2} showed!!! <==", CONSTANT::Prefix, enumName(_adFomart), unitId));
    raise(AdUnitEvent::OnShowed, payload(unitId, info));
    // Without this, a reward earned in the previous ad would count for this one even if it is
    // closed early.
    _isRewarded = false;
    InvokeCallback(idOf(unitId), AdUnitState::Open);
}

void AdUnitmoduleReward_Max::OnRewardedAdFailedToDisplayEvent(const std::string& unitId,
                                                              const services::MaxErrorInfo& error,
                                                              const services::MaxAdInfo&) {
    engine::log::error(fmt::format(" {0} ==> {1} ad {2} show fail error: {3} <==", CONSTANT::Prefix,
                                   enumName(_adFomart), unitId, error.code));
    raise(AdUnitEvent::OnShowFailed, payload(unitId, error.message));
    // Nothing is on screen any more, so a later return of focus must not start an interrupt check.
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
    // The next ad is requested at once, ahead of the delayed callbacks, to shorten the wait for
    // the following show.
    Load(ID);
    // _isRewarded is read inside the action, so a reward reported shortly after the dismissal
    // still counts. The id and info are copied because the handler's references may be gone by
    // then. The caller hears Closed first, then Watched if the reward came.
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
    reportPaid(unitId, info);
}

} // namespace sdk
