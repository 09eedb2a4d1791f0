/*
 * Listens to the ad event table and turns what it hears into analytics events, with paid
 * impressions also reported to the attribution service. Init makes the subscriptions; from then on
 * a slot's handler leads to OnAdNormal, OnAdFail or OnPaid, and OnPaid picks the routine for the
 * network. Payloads are read by position: entry 1 is the error or the revenue object, entry 2 the
 * placement. The static check functions stand apart from this path and need no tracker instance.
 * onDestroy undoes the subscriptions and empties the same slots in the bridge's table.
 */
#include "sdk/tracking/tracking_default.h"

#include "engine/log/log.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/firebase/fire_base_bridge.h"

#include <fmt/format.h>

namespace sdk {
namespace {

const std::string P(CONSTANT::Prefix);
using Parameters = FireBaseBridge::Parameters;

// The same eight events Init subscribes to. onDestroy walks this list to empty the slots, so an
// event added to Init has to be added here too.
const std::vector<AdUnitEvent> kTrackedEvents = {
    AdUnitEvent::OnLoad,       AdUnitEvent::OnLoaded,   AdUnitEvent::OnLoadFailed, AdUnitEvent::OnShowed,
    AdUnitEvent::OnShowFailed, AdUnitEvent::OnRewarded, AdUnitEvent::OnClick,      AdUnitEvent::OnPaid};

// Shared by OnMaxPaid and CheckMaxRev, so the impression event and the check event carry the same
// fields. The currency is fixed text because nothing is read from the info for it.
Parameters maxParameters(const services::MaxAdInfo& info) {
    return {{"ad_platform", std::string("AppLovin")},
            {"ad_source", info.NetworkName},
            {"ad_unit_name", info.AdUnitIdentifier},
            {"ad_format", info.AdFormat},
            {"value", info.Revenue},
            {"currency", std::string("USD")}};
}

double fromMicros(std::int64_t micros) {
    // The cast comes before the division so the fraction survives: 1250000 micros become 1.25, not
    // 1.
    return static_cast<double>(micros) / 1000000.0;
}

// The network is present in every table, while the placement is added only when the payload has a
// third entry and that entry is not empty. An event without a placement therefore lacks the
// parameter instead of sending a blank one.
FireBaseBridge::ParameterTable baseTable(AD_NETWORK network, const Payload& datas) {
    FireBaseBridge::ParameterTable table{{"network", enumName(network)}};
    if (datas.size() > 2 && !std::holds_alternative<std::monostate>(datas[2])) {
        table.emplace_back("placement", toText(datas[2]));
    }
    return table;
}

} // namespace

void TrackingDefault::awake() {
    // An instance that fails to claim the slot stops here and is not carried over to the next
    // scene.
    if (!claimSlot()) {
        return;
    }
    engine().scenes().dontDestroyOnLoad(gameObject());
}

void TrackingDefault::Init(DictUnitCallback& callbacks) {
    struct Handler {
        AdUnitEvent event;
        const char* word;
        bool failure;
    };
    // The word becomes the tail of the event name, "ads_{format}_{word}", and does not always
    // match the event: OnRewarded ends in "complete" and OnShowFailed in "fail". The flag picks
    // the handler that also sends the error text. OnPaid is subscribed separately below because it
    // builds no such name.
    const Handler handlers[] = {{AdUnitEvent::OnLoad, "load", false},
                                {AdUnitEvent::OnLoaded, "loaded", false},
                                {AdUnitEvent::OnLoadFailed, "loadFailed", true},
                                {AdUnitEvent::OnShowed, "show", false},
                                {AdUnitEvent::OnShowFailed, "fail", true},
                                {AdUnitEvent::OnRewarded, "complete", false},
                                {AdUnitEvent::OnClick, "click", false}};
    for (AD_TYPE format : kAllAdTypes) {
        auto& slots = callbacks[format].Event;
        for (const Handler& h : handlers) {
            // format and h are captured by value since the handler outlives both loops. It also
            // holds a bare this, so the connections are kept to be dropped in onDestroy. Init
            // doesn't clear earlier connections: a second call on the same table would report each
            // event twice.
            connections_.push_back(
                slots[h.event].subscribe([this, format, h](AD_NETWORK network, const Payload& datas) {
                    if (h.failure) {
                        OnAdFail(format, h.word, network, datas);
                    } else {
                        OnAdNormal(format, h.word, network, datas);
                    }
                }));
        }
        connections_.push_back(slots[AdUnitEvent::OnPaid].subscribe(
            [this, format](AD_NETWORK network, const Payload& datas) { OnPaid(format, network, datas); }));
    }
    KitEnvironment::current().attribution->startAdRevenue();
}

void TrackingDefault::OnAdNormal(AD_TYPE format, std::string_view word, AD_NETWORK network, const Payload& datas) {
    FireBaseBridge::Instant().LogEventWithParameterAsync(fmt::format("ads_{0}_{1}", enumName(format), word),
                                                         baseTable(network, datas));
}

void TrackingDefault::OnAdFail(AD_TYPE format, std::string_view word, AD_NETWORK network, const Payload& datas) {
    // The error text leads the table and is an empty string when the payload has no second entry;
    // the network and placement follow it.
    FireBaseBridge::ParameterTable table{{"errormsg", datas.size() > 1 ? toText(datas[1]) : std::string()}};
    for (auto& entry : baseTable(network, datas)) {
        table.push_back(std::move(entry));
    }
    FireBaseBridge::Instant().LogEventWithParameterAsync(fmt::format("ads_{0}_{1}", enumName(format), word),
                                                         std::move(table));
}

void TrackingDefault::OnPaid(AD_TYPE format, AD_NETWORK network, const Payload& datas) {
    engine::log::info(P + fmt::format("Function paid: [On{0}Paid]", enumName(network)));
    // Short payloads are tolerated at this point: a missing revenue becomes a default value and a
    // missing placement an empty string. The Max and Admob cases still need the exact revenue
    // type.
    const KitValue revenue = datas.size() > 1 ? datas[1] : KitValue{};
    const std::string placement = datas.size() > 2 ? toText(datas[2]) : std::string();
    switch (network) {
    case AD_NETWORK::Max:
        // A revenue object of another kind throws here; the dispatcher logs it.
        OnMaxPaid(std::get<services::MaxAdInfo>(revenue), placement, format);
        break;
    case AD_NETWORK::Admob:
        OnAdmobPaid(std::get<services::AdMobAdValue>(revenue), placement, format);
        break;
    case AD_NETWORK::IronSource:
        OnIronSourcePaid(revenue, placement, format);
        break;
    case AD_NETWORK::Yandex:
        OnYandexPaid(revenue, placement, format);
        break;
    // A network without a case leaves only the log line above. IronSource and Yandex end the same
    // way, as their handlers have empty bodies.
    default:
        break;
    }
}

void TrackingDefault::OnMaxPaid(const services::MaxAdInfo& info, const std::string& placement, AD_TYPE) {
    auto& firebase = FireBaseBridge::Instant();
    // One Max impression makes three reports: the configured impression event, the
    // "ad_revenue_sdk" event and the attribution record. All three take the same revenue figure,
    // unconverted.
    firebase.LogEventWithParameterAsync(FireBaseBridge::QOLT_Data().ad_impression_key, maxParameters(info));
    LogSDKRev({info.AdFormat, info.Revenue, placement, "AppLovin"});
    KitEnvironment::current().attribution->logAdRevenue(
        {"AppLovin",
         services::MediationNetwork::ApplovinMax,
         info.Revenue,
         "USD",
         {{"country", "US"}, {"ad_unit", info.AdUnitIdentifier}, {"ad_type", info.AdFormat}}});
}

void TrackingDefault::OnAdmobPaid(const services::AdMobAdValue& adValue, const std::string& placement, AD_TYPE format) {
    // Converted once so that the three reports below agree: 2500000 micros are sent as 2.5 in
    // each.
    const double value = fromMicros(adValue.Value);
    auto& firebase = FireBaseBridge::Instant();
    firebase.LogEventWithParameterAsync(
        FireBaseBridge::QOLT_Data().ad_impression_key,
        Parameters{{"ad_platform", std::string("AdMob")}, {"value", value}, {"currency", adValue.CurrencyCode}});
    // The format comes from the slot the event arrived on, since the AdMob value carries none; Max
    // supplies its own format text.
    LogSDKRev({enumName(format), value, placement, "AdMob"});
    KitEnvironment::current().attribution->logAdRevenue(
        {"AdMob", services::MediationNetwork::GoogleAdMob, value, adValue.CurrencyCode, {{"country", "US"}}});
}

void TrackingDefault::LogSDKRev(const SDKAdInfo& info) {
    auto& firebase = FireBaseBridge::Instant();
    // World and level are read when the report is made, so they describe the player's position at
    // the paid event. The placement travels as "location".
    firebase.LogEventWithParameterAsync("ad_revenue_sdk",
                                        Parameters{{"ad_format", info.ad_format},
                                                   {"value", info.value},
                                                   {"location", info.location},
                                                   {"ad_network", info.ad_network},
                                                   {"world_id", std::int64_t{firebase.CurrentWorldID()}},
                                                   {"level", std::int64_t{firebase.CurrentLevel()}}});
}

void TrackingDefault::CheckMaxRev(const services::MaxAdInfo& info) {
    sendCheck(maxParameters(info));
}

void TrackingDefault::CheckAdMobRev(const services::AdMobAdValue& adValue) {
    sendCheck(Parameters{{"ad_platform", std::string("Admob")},
                         {"value", fromMicros(adValue.Value)},
                         {"currency", adValue.CurrencyCode}});
}

void TrackingDefault::sendCheck(Parameters parameters) {
    // The checks come straight from a network's paid callback, which may run on the network's own thread: only
    // the live facade and queue are used here. Making either is scene work, left to a job of the main loop.
    FireBaseBridge* firebase = FireBaseBridge::current();
    if (firebase != nullptr && MainThreadDispatcher::current() != nullptr) {
        firebase->LogEventWithParameterAsync(std::string(CONSTANT::Check_rev), std::move(parameters));
        return;
    }
    // The job owns the parameters because the caller's copy is gone by the time it runs. The
    // lambda is mutable so that they can be moved on once more.
    KitEnvironment::host().scheduler().post([parameters = std::move(parameters)]() mutable {
        FireBaseBridge::Instant().LogEventWithParameterAsync(std::string(CONSTANT::Check_rev), std::move(parameters));
    });
}

void TrackingDefault::onDestroy() {
    engine::log::error(P + "==> Adbridge is destroying. Avoid this, may it will effect your logic!");
    // This comes before the bridge lookup so that the handlers holding this are dropped even on
    // the early return.
    connections_.clear();
    AdBridge* bridge = AdBridge::current();
    if (bridge == nullptr) {
        return; // the table goes with the bridge
    }
    // Emptying the slots drops every subscriber of them, not only this tracker's.
    for (auto& [format, callback] : bridge->Callbacks) {
        for (AdUnitEvent event : kTrackedEvents) {
            callback.Event[event].clear();
        }
    }
}

} // namespace sdk
