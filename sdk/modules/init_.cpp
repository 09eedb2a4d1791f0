/*
 * Manages the unit modules of one ad network and routes requests to them by format. The order is
 * InitSDK, then onSDKInitDone once the client is ready, which queues a job per configured format
 * to create its module. A show that comes too early polls every 0.1 seconds for as long as
 * _isCallingShow is 1; Hide sets it to 0 and so ends the wait. Events travel the other way:
 * modules call EventCallback, and a queued job finds the subscriber in _listCallbacks.
 */
#include "sdk/modules/init_.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/constant.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/modules/unit_module_registry.h"

#include <fmt/format.h>

namespace sdk {

Init_& Init_::InitSDK(std::shared_ptr<sdk::QOLT_Data> data, DictUnitCallback* callbacks) {
    _QOLT_Data = std::move(data);
    // With no table given, the module's own one stands in, so EventCallback has a table to search
    // after this call. A table passed in is not owned and must outlive the module.
    _listCallbacks = callbacks ? callbacks : &ownCallbacks_;
    _isInitDone = false;
    engine::log::info(std::string(CONSTANT::Prefix) + fmt::format("AdnetWork {0} init!", enumName(_adNetWork)));
    return *this;
}

void Init_::onSDKInitDone() {
    engine::log::info(std::string(CONSTANT::Prefix) + fmt::format("AdnetWork {0} init done!", enumName(_adNetWork)));
    for (AD_TYPE format : kAllAdTypes) {
        checkUnitInit(format);
    }
    // Raised last, once the creation jobs of the configured formats are queued.
    _isInitDone = true;
}

void Init_::checkUnitInit(AD_TYPE format) {
    const auto ids = _QOLT_Data->getAdUnitIds(format, _adNetWork);
    // No ids for this format on this network means it is not configured, which is no error.
    if (ids.empty()) {
        return;
    }
    // The pattern is a constant that fmt cannot check while compiling, hence fmt::runtime; a
    // malformed one throws when this runs.
    const std::string name =
        fmt::format(fmt::runtime(CONSTANT::AdUnitClassName), enumName(format), enumName(_adNetWork));
    engine::log::info(std::string(CONSTANT::Prefix) + " ==> Create ad unit " + name);
    const UnitModuleClass* found = findUnitModuleClass(name);
    // A missing class is logged and skipped, so the remaining formats still get their modules.
    if (!found) {
        engine::log::error(
            fmt::format("Unit {0} not implement yet! Consider create class {1}", enumName(format), name));
        return;
    }
    // The client may report ready on any thread: unit modules are made on the main thread.
    MainThreadDispatcher::wkr()->AddJob([this, life = std::weak_ptr<int>(life_), format, found, ids] {
        if (!life.expired()) {
            addUnitModule(format, found->name, ids);
        }
    });
}

// The class name must be registered, as checkUnitInit makes sure before it queues the call: the
// lookup result is used without another test.
void Init_::addUnitModule(AD_TYPE format, std::string_view className, const std::vector<std::string>& unitIds) {
    const UnitModuleClass* found = findUnitModuleClass(className);
    const std::string objectName = enumName(format) + "Module";
    engine::GameObject& bridgeObject = AdManager().gameObject();
    engine::GameObject& object = bridgeObject.engine().createObject(objectName, &bridgeObject);
    try {
        sdk::AdUnitModule& module = found->create(object);
        module.Init(*this, format, unitIds);
        // Registered only after Init has returned, so requests do not find a module that is still
        // being set up.
        _adUnitModules[format] = &module;
    } catch (...) {
        // A module that failed to initialise must not stay behind in the scene, so its object goes
        // before the error travels on.
        bridgeObject.engine().destroy(object);
        throw;
    }
    engine::log::info(std::string(CONSTANT::Prefix) + " ==> Add ad unit " + std::string(found->name) + " of object " +
                      objectName);
}

// Gives null for a format that was not registered, and the callers here test for it. Inside the
// class this method hides the type of the same name, which is why the type is written with its
// namespace.
sdk::AdUnitModule* Init_::AdUnitModule(AD_TYPE format) const {
    auto it = _adUnitModules.find(format);
    return it == _adUnitModules.end() ? nullptr : it->second.get();
}

void Init_::ShowAsync(AD_TYPE format, ShowCallback callback, std::int32_t ID, std::string placement) {
    // Must be set before Show, which reads it to tell a waiting request from a cancelled one.
    _isCallingShow.exchange(1);
    Show(format, std::move(callback), ID, std::move(placement));
}

void Init_::Show(AD_TYPE format, ShowCallback callback, std::int32_t ID, std::string placement) {
    if (!isInitDone()) {
        if (_isCallingShow.load() == 1) {
            // Calls Show and not ShowAsync, which would set the flag again and undo a Hide made
            // during the wait. If the client is ready after 0.25 seconds, the tries near 0.1 and
            // 0.2 wait on and the one near 0.3 goes through.
            timers_.after(KitTimers::Clock::Unscaled, 0.1,
                          [this, format, callback = std::move(callback), ID, placement = std::move(placement)] {
                              Show(format, callback, ID, placement);
                          });
            return;
        }
        engine::log::info(std::string(CONSTANT::Prefix) +
                          "==> this module not showed ad yet cause it still init! Now Hide was invoke show it must "
                          "stop wait now");
        // The caller already heard PreOpen: tell it the ad will not come, so it does not wait forever.
        MainThreadDispatcher::wkr()->AddJob([callback, ID] {
            if (callback) {
                callback(ID, AdUnitState::None);
            }
        });
        return;
    }
    if (auto* unit = AdUnitModule(format)) {
        // The result is not needed: a refused show answers the caller with None by itself, and
        // OnPreOpen is raised in both cases. The placement is copied here because the event uses
        // it too.
        unit->Show(ID, std::move(callback), placement);
        EventCallback(format, AdUnitEvent::OnPreOpen, {placement});
        return;
    }
    logMissingFormat(format);
    MainThreadDispatcher::wkr()->AddJob([callback, ID] {
        if (callback) {
            callback(ID, AdUnitState::None);
        }
    });
}

void Init_::logMissingFormat(AD_TYPE format) const {
    engine::log::error(fmt::format("{0}==> this module is {1} which not contain adformat {2}!!!", CONSTANT::Prefix,
                                   className(), enumName(format)) +
                       "Please check Getmodule() again");
}

Init_& Init_::Hide(AD_TYPE format, std::int32_t ID) {
    // Comes before the lookup, so a waiting show is cancelled even while no unit module exists; it
    // notices at its next try.
    _isCallingShow.exchange(0);
    if (auto* unit = AdUnitModule(format)) {
        unit->Hide(ID);
    } else {
        logMissingFormat(format);
    }
    return *this;
}

Init_& Init_::Load(AD_TYPE format, std::int32_t ID) {
    if (auto* unit = AdUnitModule(format)) {
        unit->Load(ID);
    } else {
        logMissingFormat(format);
    }
    return *this;
}

// Answers false both for a missing format and for an ad not yet loaded; only the first is logged.
// A count of 0 in that message means no module has been registered.
bool Init_::IsAdLoaded(AD_TYPE format, std::int32_t ID) {
    if (auto* unit = AdUnitModule(format)) {
        return unit->IsLoaded(ID);
    }
    engine::log::error(
        fmt::format("adformat {0} not exist, count: {1}, it may casuse VantrelSDK still initing!, dont worry! ",
                    enumName(format), _adUnitModules.size()));
    return false;
}

Init_& Init_::EventCallback(AD_TYPE format, AdUnitEvent event, Payload datas) {
    engine::log::info(std::string(CONSTANT::Prefix) +
                      fmt::format("==> try EventCallback of {0} - event {1} ", enumName(format), enumName(event)));
    try {
        // The slot is read when the job runs, so a subscriber added in between is called too.
        MainThreadDispatcher::wkr()->AddJob(
            [this, life = std::weak_ptr<int>(life_), format, event, datas = std::move(datas)] {
                if (life.expired()) {
                    return;
                }
                auto formatIt = _listCallbacks->find(format);
                // A format or event without a subscriber is normal and ends the job quietly.
                if (formatIt == _listCallbacks->end()) {
                    return;
                }
                auto slotIt = formatIt->second.Event.find(event);
                if (slotIt != formatIt->second.Event.end()) {
                    slotIt->second.raise(_adNetWork, datas);
                }
            });
    } catch (const std::exception& e) {
        engine::log::error(std::string(CONSTANT::Prefix) +
                           fmt::format("==> Faild on invoke EventCallback of {0} - event {1} error: {2}",
                                       enumName(format), enumName(event), e.what()));
    }
    return *this;
}

void Init_::tick(double scaledDelta, double unscaledDelta) {
    // The module's own waits go first, so a show released in this frame reaches its unit before
    // the unit's timers advance.
    timers_.advance(scaledDelta, unscaledDelta);
    for (auto& [format, unit] : _adUnitModules) {
        if (unit) {
            unit->tick(scaledDelta, unscaledDelta);
        }
    }
}

void Init_::OnApplicationFocus(bool hasFocus) {
    for (auto& [format, unit] : _adUnitModules) {
        if (unit) {
            unit->OnApplicationFocus(hasFocus);
        }
    }
}

} // namespace sdk
