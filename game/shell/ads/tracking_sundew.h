/*
 * Declares the component that listens for paid impressions for as long as the game runs. Awake
 * leads to Init, Init's subscriptions lead to OnPaid, and OnPaid hands over to the method for the
 * network that paid.
 */
#pragma once

#include "engine/events/event.h"
#include "sdk/core/event_table.h"
#include "sdk/core/singleton.h"
#include "services/admob/admob_ad_value.h"
#include "services/firebase/analytics_client.h"
#include "services/max/max_ad_info.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reports the revenue of every paid ad impression to analytics and, for AppLovin MAX impressions, to the
// attribution service's ad-revenue logging.
class TrackingSundew : public sdk::Singleton<TrackingSundew> {
public:
    static constexpr std::string_view kFullName = "game.TrackingSundew";
    static constexpr std::string_view kShortName = "TrackingSundew";
    using Parameters = std::vector<services::AnalyticsParameter>;

    void Init();
    void OnMaxPaid(const services::MaxAdInfo& info, const std::string& data2, sdk::AD_TYPE format);
    void OnAdmobPaid(const services::AdMobAdValue& value, const std::string& data2, sdk::AD_TYPE format);
    // This and OnBasePaid have empty bodies, and OnPaid calls neither, so impressions from other
    // networks produce no event.
    void OnIronSourcePaid(const sdk::KitValue&, const std::string&, sdk::AD_TYPE) {}
    void OnBasePaid(const sdk::KitValue&) {}

    // The two builders are static and use only their argument, so they can be checked without a
    // scene or a bridge.
    static Parameters MaxPaidParameters(const services::MaxAdInfo& info);
    static Parameters AdmobPaidParameters(const services::AdMobAdValue& value);

protected:
    void awake() override;

private:
    void OnPaid(sdk::AD_TYPE format, sdk::AD_NETWORK network, const sdk::Payload& datas);

    // Init adds one connection per ad format, in the order of kAllAdTypes.
    std::vector<engine::Connection> paid_;
};

} // namespace game
