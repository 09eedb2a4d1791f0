#pragma once

#include "sdk/core/event_table.h"
#include "sdk/core/singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// One revenue report.
struct SDKAdInfo {
    std::string ad_format;
    double value = 0.0;
    std::string location;
    std::string ad_network;
};

// Turns the kit's ad events into analytics events and reports every paid impression to analytics and to
// the attribution service. The ad bridge creates and initialises it at the end of its own creation.
class TrackingDefault : public Singleton<TrackingDefault> {
public:
    static constexpr std::string_view kFullName = "QOLT.TrackingDefault";
    static constexpr std::string_view kShortName = "TrackingDefault";

    // Subscribes to eight events of every format in the event table and starts ad-revenue reporting.
    void Init(DictUnitCallback& callbacks);

    void OnAdNormal(AD_TYPE format, std::string_view word, AD_NETWORK network, const Payload& datas);
    void OnAdFail(AD_TYPE format, std::string_view word, AD_NETWORK network, const Payload& datas);
    void OnMaxPaid(const services::MaxAdInfo& info, const std::string& placement, AD_TYPE format);
    void OnAdmobPaid(const services::AdMobAdValue& value, const std::string& placement, AD_TYPE format);
    void OnIronSourcePaid(const KitValue&, const std::string&, AD_TYPE) {}
    void OnYandexPaid(const KitValue&, const std::string&, AD_TYPE) {}
    void OnBasePaid(const KitValue&) {}
    void LogSDKRev(const SDKAdInfo& info);

    // The check events the paid handlers of the MAX and AdMob unit modules send. Any thread; before the
    // analytics facade exists (the ad bridge's creation makes it) the event waits for the main loop's next jobs.
    static void CheckMaxRev(const services::MaxAdInfo& info);
    static void CheckAdMobRev(const services::AdMobAdValue& value);

protected:
    void awake() override;
    void onDestroy() override;

private:
    void OnPaid(AD_TYPE format, AD_NETWORK network, const Payload& datas);
    static void sendCheck(std::vector<services::AnalyticsParameter> parameters);

    std::vector<engine::Connection> connections_;
};

} // namespace sdk
