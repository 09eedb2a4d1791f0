/*
 * Turns paid-impression callbacks from the ad bridge into revenue reports. Once awake has claimed
 * the singleton slot, Init subscribes one handler per ad format, and they all lead to OnPaid.
 * OnPaid unpacks the untyped payload and picks the branch for the network, which builds the event
 * parameters and sends them. Nothing is stored between impressions, so each report depends only on
 * its own payload.
 */
#include "game/shell/ads/tracking_sundew.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/shell/services/enum_helper.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/kit_environment.h"
#include "sdk/firebase/fire_base_bridge.h"

#include <fmt/format.h>

namespace game {

void TrackingSundew::awake() {
    // The slot is claimed first, so a second copy of this component neither outlives its scene nor
    // subscribes; two subscribed copies would report each impression twice.
    if (!claimSlot()) {
        return;
    }
    engine().scenes().dontDestroyOnLoad(gameObject());
    Init();
}

// Appends to paid_ without clearing it, so a second call on the same object would subscribe every
// format again and double the reported revenue.
void TrackingSundew::Init() {
    for (const sdk::AD_TYPE format : sdk::kAllAdTypes) {
        // The format is captured by value because the callback receives only the network and the
        // payload.
        auto handler = [this, format](sdk::AD_NETWORK network, const sdk::Payload& datas) {
            OnPaid(format, network, datas);
        };
        paid_.push_back(sdk::AdBridge::Instant().AddCallback(format, sdk::AdUnitEvent::OnPaid, handler));
    }
    sdk::KitEnvironment::current().attribution->startAdRevenue();
}

void TrackingSundew::OnPaid(sdk::AD_TYPE format, sdk::AD_NETWORK network, const sdk::Payload& datas) {
    engine::log::info(fmt::format("[Orvyn3rdLib]Function paid: [On{0}Paid]", EnumHelper::EnumToString(network)));
    // Stands in for a missing payload entry, so that data1 can be a reference either way. With
    // fewer than two entries the type checks below fail and nothing is reported.
    const sdk::KitValue none;
    const sdk::KitValue& data1 = datas.size() > 1 ? datas[1] : none;
    const std::string data2 = datas.size() > 2 ? sdk::toText(datas[2]) : std::string();
    if (network == sdk::AD_NETWORK::Max) {
        // A payload that holds another type gives null here, and the impression is skipped rather
        // than misread.
        if (const auto* info = std::get_if<services::MaxAdInfo>(&data1)) {
            OnMaxPaid(*info, data2, format);
        }
    } else if (network == sdk::AD_NETWORK::Admob) {
        if (const auto* value = std::get_if<services::AdMobAdValue>(&data1)) {
            OnAdmobPaid(*value, data2, format);
        }
    }
    // The other networks have no reporting of their own.
}

TrackingSundew::Parameters TrackingSundew::MaxPaidParameters(const services::MaxAdInfo& info) {
    return {{"ad_platform", std::string("AppLovin")},
            {"ad_source", info.NetworkName},
            {"ad_unit_name", info.AdUnitIdentifier},
            {"ad_format", info.AdFormat},
            {"value", info.Revenue},
            {"currency", std::string("USD")}};
}

// AdMob counts in millionths of the currency unit, so a Value of 2500000 is sent as 2.5. The cast
// comes before the division to keep the fraction: 1500 becomes 0.0015, where integer division
// would give 0.
TrackingSundew::Parameters TrackingSundew::AdmobPaidParameters(const services::AdMobAdValue& value) {
    return {{"ad_platform", std::string("AdMob")},
            {"value", static_cast<double>(value.Value) / 1000000.0},
            {"currency", value.CurrencyCode}};
}

void TrackingSundew::OnMaxPaid(const services::MaxAdInfo& info, const std::string&, sdk::AD_TYPE) {
    auto& analytics = sdk::FireBaseBridge::Instant();
    analytics.LogEventWithParameterAsync("ad_impression_sundew_max", MaxPaidParameters(info));
    // The same parameters go out under two event names; a change in MaxPaidParameters alters both.
    analytics.LogEventWithParameterAsync("tiktok_ad_revenue", MaxPaidParameters(info));
    services::AdRevenueReport report;
    report.monetizationNetwork = "tiktok_ad_revenue";
    report.mediationNetwork = services::MediationNetwork::ApplovinMax;
    report.revenue = info.Revenue;
    report.currency = "USD";
    report.additional = {{"country", "US"}, {"ad_unit", info.AdUnitIdentifier}, {"ad_type", info.AdFormat}};
    sdk::KitEnvironment::current().attribution->logAdRevenue(report);
}

void TrackingSundew::OnAdmobPaid(const services::AdMobAdValue& value, const std::string&, sdk::AD_TYPE) {
    auto& analytics = sdk::FireBaseBridge::Instant();
    analytics.LogEventWithParameterAsync("ad_impression_sundew_max", AdmobPaidParameters(value));
    analytics.LogEventWithParameterAsync("tiktok_ad_revenue", AdmobPaidParameters(value));
}

} // namespace game
