/*
 * Holds what the ad formats share: mapping unit ids to IDs, vetting show requests and passing
 * states and events on. Show wraps the caller's callback into _unitCallback, and the network
 * handlers of the concrete modules reach it through InvokeCallback. There is one such slot per
 * module, so the latest accepted show hears the states. Init has to run before the rest, because
 * it stores the module that data(), raise and CheckID use. Timed work sits in timers_ and advances
 * only through tick.
 */
#include "sdk/modules/ad_unit_module.h"

#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/qolt_data.h"
#include "sdk/modules/init_.h"

#include <algorithm>
#include <fmt/format.h>

namespace sdk {

AdUnitModule& AdUnitModule::Init(Init_& module, AD_TYPE format, const std::vector<std::string>&) {
    _moduleSDK = &module;
    _adFomart = format;
    engine::log::info(std::string(CONSTANT::Prefix) +
                      fmt::format("Module {0}->{1} start init!", enumName(module.adNetWork()), enumName(format)));
    return *this;
}

QOLT_Data& AdUnitModule::data() const {
    return _moduleSDK->QOLT_Data();
}

std::vector<std::string> AdUnitModule::_unitIDs() const {
    return data().getAdUnitIds(_adFomart);
}

std::int32_t AdUnitModule::idOf(const std::string& unitId) const {
    const auto ids = _unitIDs();
    auto it = std::find(ids.begin(), ids.end(), unitId);
    return it == ids.end() ? -1 : static_cast<std::int32_t>(it - ids.begin());
}

void AdUnitModule::raise(AdUnitEvent event, Payload datas) {
    _moduleSDK->EventCallback(_adFomart, event, std::move(datas));
}

bool AdUnitModule::CheckID(std::int32_t ID) {
    const auto* units = data().units(_adFomart);
    // The null test guards size(), and negative IDs such as the -1 of idOf are stopped before the
    // cast to an unsigned type.
    if (!units || ID < 0 || static_cast<std::size_t>(ID) >= units->size()) {
        return false;
    }
    // Two units with the same id resolve to the first one's configuration.
    const std::int32_t first = idOf((*units)[static_cast<std::size_t>(ID)].UnitId);
    // The position found by idOf indexes units here, so both lists have to keep the same order.
    const AdUnitData& unit = (*units)[static_cast<std::size_t>(first)];
    // A module of the Base network accepts units of any network; others take only their own.
    if (_moduleSDK->adNetWork() == AD_NETWORK::Base || unit.network == _moduleSDK->adNetWork()) {
        return true;
    }
    engine::log::error(std::string(CONSTANT::Prefix) + fmt::format("==>wrong ad net {0} - but current is {1}",
                                                                   enumName(unit.network),
                                                                   enumName(_moduleSDK->adNetWork())));
    return false;
}

bool AdUnitModule::Show(std::int32_t ID, ShowCallback callback, std::string placement) {
    // Answers None through the dispatcher instead of from inside Show. The job holds its own copy
    // of the callback, so refuse may only be used before the callback is moved into _unitCallback
    // below.
    auto refuse = [&] {
        MainThreadDispatcher::wkr()->AddJob([callback, ID] {
            if (callback) {
                callback(ID, AdUnitState::None);
            }
        });
        return false;
    };
    if (!CheckID(ID)) {
        return refuse();
    }
    const std::string format = enumName(_adFomart);
    engine::log::info(fmt::format("{0} ==> {1}_{2} call show! object {3}", CONSTANT::Prefix, format,
                                  enumName(_moduleSDK->adNetWork()), className()));
    // Banners may be accepted before they have loaded; other formats are refused.
    if (!IsLoaded(ID) && _adFomart != AD_TYPE::Banner) {
        engine::log::info(fmt::format("{0} ==> {1} not loaded yet!", CONSTANT::Prefix, format));
        return refuse();
    }
    engine::log::info(fmt::format("{0} ==> {1}-{2} register Reload on INterrupt", CONSTANT::Prefix, format, ID));
    // Keeps the ID of this show, so an interrupt reloads the unit that was asked for, whatever id
    // comes with the state. The caller is told first, then Load runs.
    _unitCallback = [this, callback = std::move(callback), ID](std::int32_t id, AdUnitState state) {
        if (callback) {
            callback(id, state);
        }
        if (state == AdUnitState::Interupt) {
            Load(ID);
        }
    };
    // Reached only by accepted shows: a refused one leaves the earlier callback and placement in
    // force.
    _placement = std::move(placement);
    return true;
}

void AdUnitModule::InvokeCallback(std::int32_t ID, AdUnitState state) {
    MainThreadDispatcher::wkr()->AddJob([this, life = std::weak_ptr<int>(life_), ID, state] {
        if (life.expired()) {
            return;
        }
        // Read when the job runs: a show accepted in between receives the state.
        auto callback = _unitCallback;
        // The local copy keeps the function alive if the callback itself calls Show and so
        // replaces _unitCallback.
        if (!callback) {
            return;
        }
        try {
            callback(ID, state);
        } catch (const std::exception& e) {
            engine::log::error(fmt::format("{0}==> Callback {1} - {2} error: ", CONSTANT::Prefix, enumName(state),
                                           enumName(_adFomart)));
            engine::log::exception(e);
        }
    });
}

void AdUnitModule::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !_isUnitShowed) {
        return;
    }
    // One check is pending at a time: with focus returning at 0 and again at 4 seconds, it runs at
    // 14.
    if (_waitCheckInterrupt) {
        timers_.cancel(*_waitCheckInterrupt);
    }
    engine::log::info(
        fmt::format("{0}==> ad {1} - call from focus back to app! <==", CONSTANT::Prefix, enumName(_adFomart)));
    // Unscaled time lets the check run while the game is paused with a time scale of 0.
    _waitCheckInterrupt = timers_.after(KitTimers::Clock::Unscaled, 10.0, [this] { waitCheckInterrupt(); });
}

void AdUnitModule::waitCheckInterrupt() {
    _waitCheckInterrupt.reset();
    // The ad ended normally during the wait, so there is nothing to report.
    if (!_isUnitShowed) {
        return;
    }
    engine::log::info(fmt::format("{0}==> ad {1} - interrupt! <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnInterrupt, {_placement});
    InvokeCallback(0, AdUnitState::Interupt);
    _isUnitShowed = false;
}

void AdUnitModule::scheduleRetry(std::int32_t ID) {
    Retry& retry = retries_[ID];
    if (retry.timer) {
        timers_.cancel(*retry.timer);
    }
    // The first failure waits 2 seconds, the second 4, the sixth and later ones 64. The cap also
    // keeps the shift small.
    retry.failures = std::min(retry.failures + 1, 6);
    const double delay = static_cast<double>(1 << retry.failures);
    retry.timer = timers_.after(KitTimers::Clock::Scaled, delay, [this, ID] {
        // Forgotten before Load, so that a new failure does not cancel a timer that has already
        // fired.
        retries_[ID].timer.reset();
        Load(ID);
    });
}

void AdUnitModule::resetRetries(std::int32_t ID) {
    auto it = retries_.find(ID);
    if (it == retries_.end()) {
        return;
    }
    if (it->second.timer) {
        // A timer left running would load again and bring the erased entry back through
        // retries_[ID].
        timers_.cancel(*it->second.timer);
    }
    retries_.erase(it);
}

} // namespace sdk
