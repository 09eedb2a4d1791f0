/*
 * Brings the ad networks up and routes shows, loads and hides to the module that serves the unit.
 * Creation fills the settings, then the event table, then the modules, then tracking, since the
 * later steps use what the earlier ones left behind. A show passes no-ads mode, capping, the
 * loaded check and the showing check in that order before a module gets it, and a refusal goes
 * both to the caller's callback and to the event table. Capping clocks and their lengths sit in
 * two maps that SetCappingTime fills together. Frame updates and focus changes fan out to every
 * module.
 */
#include "sdk/bridge/ad_bridge.h"

#include "engine/log/log.h"
#include "engine/ui/canvas_group.h"
#include "sdk/appsflyer/app_flyer_bridge.h"
#include "sdk/core/app_state_change.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/qolt_data_reader.h"
#include "sdk/modules/network_module_types.h"
#include "sdk/placeholder/placeholder_view.h"
#include "sdk/tracking/tracking_default.h"

#include <fmt/format.h>
#include <stdexcept>

namespace sdk {
namespace {

const std::string P(CONSTANT::Prefix);
constexpr std::string_view kNoAdTemplate = "AD/NoAd";

// The fold over the comma operator builds one module per listed type, in list order; that order
// carries over to InitModules and so to the lookups that scan it.
template <typename... T>
void addModules(AdBridge& bridge, std::vector<std::unique_ptr<Init_>>& out, NetworkModuleList<T...>) {
    (out.push_back(std::make_unique<T>(bridge)), ...);
}

// The job holds its own copy of the callback, so it does not depend on the caller's arguments when
// it runs. An empty callback still queues a job, which then does nothing.
void post(const ShowCallback& callback, std::int32_t ID, AdUnitState state) {
    MainThreadDispatcher::wkr()->AddJob([callback, ID, state] {
        if (callback) {
            callback(ID, state);
        }
    });
}

} // namespace

AdBridge::~AdBridge() {
    // The event table is shared with every module: it empties with its owner.
    for (auto& [format, callback] : Callbacks) {
        for (auto& [event, slot] : callback.Event) {
            slot.clear();
        }
    }
}

sdk::QOLT_Data& AdBridge::QOLT_Data() {
    if (!_QOLT_Data) {
        _QOLT_Data = KitEnvironment::sharedData();
    }
    return *_QOLT_Data;
}

void AdBridge::awake() {
    // A second bridge stops here, so it neither builds modules nor subscribes to focus changes.
    if (!claimSlot()) {
        return;
    }
    engine().scenes().dontDestroyOnLoad(gameObject());
    engine::log::info(P + "==========><color=#00FF00>Adbridge start Init!</color><==========");
    // Called for its side effect: it fills _QOLT_Data, which FindAndInitAllSDK passes to the
    // modules directly.
    QOLT_Data();
    addConsentForm();
    createUpdateManager();
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::wkr();
    engine::log::info(P + fmt::format("Create main thread ==> {0}",
                                      dispatcher ? dispatcher->gameObject().name() : std::string("none")));
    FindAndInitAllSDK();
    // Must follow the module set-up, which also creates the event slots that tracking receives.
    startTracking();
    focus_ = engine().focusChanged.subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void AdBridge::startTracking() {
    TrackingDefault::Instant().Init(Callbacks);
    // Attribution comes up with ad tracking: otherwise nothing would start it with the developer key, and the
    // revenue reports would go to a client that was never started.
    AppFlyerBridge::Instant();
}

void AdBridge::update() {
    tick(engine().time().deltaTime, engine().time().unscaledDeltaTime);
    checkDevGesture();
}

void AdBridge::onDisable() {
    engine::log::info(P + "==========><color=#Ff0000>Adbridge Disable!</color><==========");
}

void AdBridge::onDestroy() {
    engine::log::info(P + "==========><color=#Ff0000>Adbridge destroy!</color><==========");
    // The bridge made this canvas itself, so it takes it down too, and the toast placed on it.
    if (_topCanvas) {
        engine().destroy(*_topCanvas);
    }
}

void AdBridge::FindAndInitAllSDK() {
    for (AD_TYPE format : kAllAdTypes) {
        auto& callback = Callbacks[format];
        for (int value = 0; value < static_cast<int>(kAdUnitEventCount); ++value) {
            // Indexing alone creates the empty slot. All slots exist before the first InitSDK,
            // which receives a pointer to this table.
            callback.Event[static_cast<AdUnitEvent>(value)];
        }
    }
    std::vector<std::unique_ptr<Init_>> modules;
    addModules(*this, modules, NetworkModuleTypes{});
    for (auto& module : modules) {
        // A module that throws is logged and still registered below, so one failing network does
        // not stop the rest from starting. It still counts in isInitDone.
        try {
            module->InitSDK(_QOLT_Data, &Callbacks);
        } catch (const std::exception& e) {
            engine::log::exception(e);
        }
        // Read before the move below, after which this pointer is null.
        const AD_NETWORK network = module->adNetWork();
        InitModules.emplace_back(network, std::move(module));
    }
    // Set only once the whole list is registered; until then GetModule logs an error and answers
    // the placeholder, or throws if that one is not registered yet.
    _isComplateInitAllModule = true;
}

// Falls back to the Base module when set-up is still running, when some module is not initialised,
// or when the network is not registered. Callers therefore get a usable reference or a
// logic_error, which means that Base itself is absent.
Init_& AdBridge::GetModule(AD_NETWORK network) {
    auto placeholder = [this]() -> Init_& {
        for (auto& [net, module] : InitModules) {
            if (net == AD_NETWORK::Base) {
                return *module;
            }
        }
        throw std::logic_error("the placeholder network module is missing");
    };
    if (!_isComplateInitAllModule) {
        engine::log::error(P + "===> Adbridge still initing! You call something tooo soon");
        return placeholder();
    }
    // One unfinished module holds back all of them: even a network that is ready is answered with
    // the placeholder until every module reports done.
    if (!isInitDone()) {
        return placeholder();
    }
    for (auto& [net, module] : InitModules) {
        if (net == network) {
            return *module;
        }
    }
    return placeholder();
}

// The settings list for the format maps an ID to its network by position. A format without a list
// goes to the placeholder, while an ID outside the list throws: with two units, 0 and 1 are
// accepted, and 2 or -1 raise out_of_range.
Init_& AdBridge::GetModule(AD_TYPE format, std::int32_t ID) {
    const auto* units = QOLT_Data().units(format);
    if (!units) {
        return GetModule(AD_NETWORK::Base);
    }
    if (ID >= 0 && static_cast<std::size_t>(ID) < units->size()) {
        return GetModule((*units)[static_cast<std::size_t>(ID)].network);
    }
    throw std::out_of_range(fmt::format("your {0} only has {1} IDs! \n", enumName(format), units->size()) +
                            fmt::format("what do u mean: \"Show {0} ID number {1}\"?", enumName(format), ID));
}

// Stops at the first module that is not ready and logs its name, so each call made during start-up
// adds an error line.
bool AdBridge::isInitDone() {
    for (auto& [net, module] : InitModules) {
        if (!module->isInitDone()) {
            engine::log::error(fmt::format("{0}===> {1} still init ad unit!!!", P, module->className()));
            return false;
        }
    }
    return true;
}

AdUnitModule* AdBridge::IsAnyUnitShowing(AD_TYPE format) {
    // Banners and MRecs can share the screen with another ad, so a request for them is never
    // blocked.
    if (format == AD_TYPE::Banner || format == AD_TYPE::MRecs) {
        return nullptr;
    }
    // From here the requested format no longer matters: the first unit showing in any module is
    // the answer.
    for (auto& [net, module] : InitModules) {
        for (auto& [unitFormat, unit] : module->unitModules()) {
            if (unit && unit->IsUnitShowed()) {
                engine::log::info(fmt::format("{0}==> {1} is showing now!", P, enumName(unit->adFomart())));
                return unit.get();
            }
        }
    }
    return nullptr;
}

// Reports one refusal twice: the caller's callback gets None through the main-thread queue, and
// the event table gets OnShowFailed with the ID, the reason and the placement, in that order.
void AdBridge::refuse(Init_& module, AD_TYPE format, std::int32_t ID, const ShowCallback& callback, const char* reason,
                      const std::string& placement) {
    post(callback, ID, AdUnitState::None);
    module.EventCallback(format, AdUnitEvent::OnShowFailed, {ID, std::string(reason), placement});
}

// An ID outside the format's list throws from GetModule before any callback is told. No-ads mode
// returns earlier and does not look at the ID.
void AdBridge::ShowAd(AD_TYPE format, std::int32_t ID, ShowCallback callback, bool isShowNoAd, std::string placement,
                      bool ignoreCapping, bool allowDuplicate) {
    auto& data = QOLT_Data();
    const std::string name = enumName(format);
    // Rewarded ads are skipped only when NoReward is set as well; with NO_ADS alone they still
    // show, while the other formats do not.
    if (data.NO_ADS && (data.NoReward || format != AD_TYPE::Reward)) {
        engine::log::info(P + fmt::format("==> Cheat ad {0}!", name));
        // The caller sees a complete, successful show, so game code waiting for Closed or Watched
        // carries on and rewards are granted without an ad.
        post(callback, ID, AdUnitState::Open);
        post(callback, ID, AdUnitState::Closed);
        post(callback, ID, AdUnitState::Watched);
        return;
    }
    engine::log::info(P + fmt::format("==> AdBridge Call Show Ad {0}!", name));
    Init_& module = GetModule(format, ID);
    if (!ignoreCapping) {
        float remaining = 0.0f;
        if (!checkCapping(format, 0, remaining)) {
            engine::log::info(P + fmt::format("==> {0} still capping time in {1} seconds!", name, remaining));
            refuse(module, format, ID, callback, "Capping_time", placement);
            return;
        }
    }
    // A banner goes on to its module even when it is not loaded; every other format must be ready
    // now.
    if (format != AD_TYPE::Banner && !module.IsAdLoaded(format, ID)) {
        // The order matters: FindCanvas creates the toast on first use, and only its true result
        // makes _noAdText usable.
        if (isShowNoAd && FindCanvas()) {
            _noAdText->activate();
        }
        engine::log::info(P + fmt::format("==> Ad {0}_{1} not loaded yet !", name, enumName(module.adNetWork())));
        refuse(module, format, ID, callback, "AD_not_ready", placement);
        return;
    }
    if (AdUnitModule* showing = IsAnyUnitShowing(format); showing && !allowDuplicate) {
        engine::log::info(
            P + fmt::format("==> Other ad {0} showing, skip this {1} !", enumName(showing->adFomart()), name));
        refuse(module, format, ID, callback, "Another_AD_showing", placement);
        return;
    }
    if (!ignoreCapping) {
        if (format == AD_TYPE::Aoa || format == AD_TYPE::Inter || format == AD_TYPE::Reward) {
            // Full-screen clocks restart when the ad closes, not when it opens, so viewing time
            // does not use up the cap. Closing one restarts the clocks of all three formats, so an
            // interstitial also delays the next rewarded ad if that has a cap. The caller's own
            // callback runs first.
            callback = [this, inner = std::move(callback)](std::int32_t id, AdUnitState state) {
                if (inner) {
                    inner(id, state);
                }
                if (state == AdUnitState::Closed) {
                    static constexpr AD_TYPE kFullScreen[] = {AD_TYPE::Inter, AD_TYPE::Aoa, AD_TYPE::Reward};
                    ResetCappingTime(kFullScreen);
                }
            };
        } else {
            // The other formats restart only this unit's clock, and at the request itself, since
            // they have no close to wait for here.
            ResetCappingTime(ID, format);
        }
    }
    // PreOpen is called directly, not queued, so the caller hears it before the module starts the
    // show. An exception from it is logged and the show goes on.
    try {
        if (callback) {
            callback(ID, AdUnitState::PreOpen);
        }
    } catch (const std::exception& e) {
        engine::log::error(std::string("Error on invoke PreOpen: ") + e.what());
    }
    module.ShowAsync(format, std::move(callback), ID, std::move(placement));
}

// Answers true when the unit may show. A missing or stopped clock, or a missing or empty provider,
// means no cap. Otherwise the time left is the provider's length minus the time since the clock
// started: a length of 30 with a start at 100 and now at 112 leaves 18, so the show is refused.
bool AdBridge::checkCapping(AD_TYPE format, std::int32_t ID, float& remaining) {
    remaining = 0.0f;
    if (format == AD_TYPE::Banner || format == AD_TYPE::MRecs) {
        return true;
    }
    auto clocks = _cappingTimeCounts.find(format);
    auto providers = _cappingTimes.find(format);
    if (clocks == _cappingTimeCounts.end() || providers == _cappingTimes.end()) {
        return true;
    }
    auto start = clocks->second.find(ID);
    if (start == clocks->second.end() || !start->second) {
        return true;
    }
    auto provider = providers->second.find(ID);
    if (provider == providers->second.end() || !provider->second) {
        return true;
    }
    const double elapsed = now() - *start->second;
    // The provider is asked at each check, so a changed length applies at once to a clock already
    // running.
    remaining = provider->second() - static_cast<float>(elapsed);
    engine::log::info(P + fmt::format("==> Check capping: time remain: {0} -- count time: {1} ", remaining, elapsed));
    // Exactly zero left counts as expired.
    return !(remaining > 0.0f);
}

bool AdBridge::checkCappingTime(AD_TYPE format) {
    float remaining = 0.0f;
    return checkCapping(format, 0, remaining);
}

// Registers the cap and sets its clock. With isShowStart the clock stays empty, so the first show
// is free and the cap begins at the first reset; without it the clock runs from now, and the first
// show must wait too.
void AdBridge::SetCappingTime(CappingProvider provider, AD_TYPE format, bool isShowStart, std::int32_t ID) {
    auto& clock = _cappingTimeCounts[format];
    clock[ID] = isShowStart ? std::nullopt : std::optional<double>(now());
    _cappingTimes[format][ID] = std::move(provider);
}

// Restarts only a clock that SetCappingTime created; for an unknown format or ID it does nothing,
// so a reset never introduces a cap.
void AdBridge::ResetCappingTime(std::int32_t ID, AD_TYPE format) {
    auto clocks = _cappingTimeCounts.find(format);
    if (clocks == _cappingTimeCounts.end()) {
        return;
    }
    if (auto it = clocks->second.find(ID); it != clocks->second.end()) {
        it->second = now();
    }
}

void AdBridge::ResetCappingTime(AD_TYPE format) {
    auto clocks = _cappingTimeCounts.find(format);
    if (clocks == _cappingTimeCounts.end()) {
        return;
    }
    std::vector<std::int32_t> ids;
    for (const auto& [id, start] : clocks->second) {
        ids.push_back(id);
    }
    for (std::int32_t id : ids) {
        ResetCappingTime(id, format);
    }
}

void AdBridge::ResetCappingTime(std::span<const AD_TYPE> formats) {
    for (AD_TYPE format : formats) {
        ResetCappingTime(format);
    }
}

// Capping reads the environment's clock rather than summing frame times, so its clocks do not
// depend on update being called.
double AdBridge::now() const {
    return KitEnvironment::current().clock->nowSeconds();
}

void AdBridge::HideAd(AD_TYPE format, std::int32_t ID) {
    Init_& module = GetModule(format, ID);
    if (module.isInitDone()) {
        module.Hide(format, ID);
        return;
    }
    engine::log::warning(fmt::format("Module {0} not init done yet! can't hide {1} - ID {2}.",
                                     enumName(module.adNetWork()), enumName(format), ID) +
                         "If this not affect your logic then all be fine! Ignore this!");
}

bool AdBridge::IsAdLoaded(AD_TYPE format, std::int32_t ID) {
    Init_& module = GetModule(format, ID);
    engine::log::info(P + "==>check ad loaded " + enumName(module.adNetWork()));
    return module.IsAdLoaded(format, ID);
}

void AdBridge::LoadAd(AD_TYPE format, std::int32_t ID) {
    GetModule(format, ID).Load(format, ID);
}

engine::Connection AdBridge::AddCallback(AD_TYPE format, AdUnitEvent event,
                                         std::function<void(AD_NETWORK, const Payload&)> action) {
    // The table holds every format and event from the bridge's creation on, so nothing needs to wait.
    return Callbacks[format].Event[event].subscribe(std::move(action));
}

// Changes only formats that the settings already list; others are skipped, not added.
void AdBridge::SetReload(bool keepTrying, std::span<const AD_TYPE> formats) {
    auto& reload = QOLT_Data().KeepTryReload;
    for (AD_TYPE format : formats) {
        if (auto it = reload.find(format); it != reload.end()) {
            it->second = keepTrying;
        }
    }
}

// Safe to call repeatedly: an existing toast is kept, and a canvas left from a failed attempt is
// reused.
bool AdBridge::FindCanvas() {
    if (!_noAdText) {
        // Checked before the canvas is made, so a missing template leaves no empty canvas behind.
        if (!KitEnvironment::resourceText(kNoAdTemplate)) {
            return false;
        }
        if (!_topCanvas) {
            _topCanvas = &makeOverlayCanvas(engine(), "AdBridgeCanvas");
        }
        try {
            PlaceholderView toast = loadPlaceholderView(kNoAdTemplate, *_topCanvas);
            // The toast only informs: taps go through it to the game.
            toast.root()->getComponent<engine::CanvasGroup>()->blocksRaycasts = false;
            _noAdText = &toast.root()->addComponent<NoAdPopUp>();
            // The toast starts hidden; activate later enables it, and enabling resets its position
            // and opacity.
            toast.setActive(false);
        } catch (const std::exception& e) {
            engine::log::exception(e);
            return false;
        }
    }
    return true;
}

void AdBridge::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // The app-open cap counts from the moment the player leaves: with a length of 30 seconds,
        // coming back after 20 leaves 10 to wait. It has no effect when unit 0 has no clock.
        ResetCappingTime(0, AD_TYPE::Aoa);
    }
    for (auto& [net, module] : InitModules) {
        module->OnApplicationFocus(hasFocus);
    }
    broadcastAppState(hasFocus);
}

void AdBridge::broadcastAppState(bool hasFocus) {
    const AppState state = hasFocus ? AppState::Foreground : AppState::Background;
    try {
        for (IAppStateChange* listener : engine().scenes().findObjectsOfType<IAppStateChange>()) {
            // The interface does not give access to the game object, hence the cast. A listener
            // that is not a component has no object to compare and is still told.
            const auto* component = dynamic_cast<const engine::Component*>(listener);
            if (component && &component->gameObject() == &gameObject()) {
                continue;
            }
            listener->OnAppStateChanged(state);
        }
    } catch (const std::exception& e) {
        engine::log::error(e.what());
    }
}

void AdBridge::tick(double scaledDelta, double unscaledDelta) {
    for (auto& [net, module] : InitModules) {
        module->tick(scaledDelta, unscaledDelta);
    }
}

} // namespace sdk
