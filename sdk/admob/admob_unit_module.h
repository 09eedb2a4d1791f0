#pragma once

#include "sdk/modules/ad_unit_module.h"
#include "services/admob/admob_client.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace sdk {

// Raised by the operations a network does not offer for a format (hiding a full-screen ad).
struct NotImplementedError : std::logic_error {
    using std::logic_error::logic_error;
};

// The AdMob anchor of a kit position: the three centre rows' side positions, Custom and unknown values go to the top.
services::AdMobAnchor ConvertBannerPosition(BannerPosition position);
// The anchor's name as collapsible requests carry it ("top", "bottomleft", ...).
std::string collapsibleName(services::AdMobAnchor anchor);
// A new random identifier, 36 lower-case hexadecimal characters in groups of 8-4-4-4-12.
std::string newRequestId();

// The view kept under a key, or nothing.
template <typename Key>
services::AdMobBannerView* keptView(const std::map<Key, std::shared_ptr<services::AdMobBannerView>>& views,
                                    const Key& key) {
    auto it = views.find(key);
    return it == views.end() ? nullptr : it->second.get();
}

// What the AdMob unit modules share: their client, the unit id of an ID, events raised with the module's
// placement, and handlers that do nothing once the module is gone.
class AdMobUnitModule : public AdUnitModule {
protected:
    services::AdMobClient& client() const;
    std::string unitIdOf(std::int32_t ID) const;
    // Raises the event with [unit id, detail, placement].
    void raiseUnit(AdUnitEvent event, const std::string& unitId, KitValue detail = {});
    // Runs the action on the main thread through the kit's queue, unless the module is gone by then.
    void onMainThread(std::function<void()> action);
    // A handler for a network notification that does nothing once the module is gone.
    template <typename... A>
    std::function<void(A...)> guarded(std::function<void(A...)> handler) {
        return [life = std::weak_ptr<int>(life_), handler = std::move(handler)](A... args) {
            if (!life.expired()) {
                handler(std::forward<A>(args)...);
            }
        };
    }
    void logStart(const std::string& unitId) const;
    void logLoaded() const;
    void logLoadFailed(const services::AdMobError& error) const;
    // What a banner-like view reports on a paid impression and on a click.
    void reportPaid(const std::string& unitId, const services::AdMobAdValue& value);
    void reportClick(const std::string& unitId, std::int32_t ID);
    // Counts one more failed load and answers the wait before the next: 2 to the power min(6, failures) s.
    static double retryDelay(float& failures);
    // A capping provider the bridge holds for this format and ID.
    const std::function<float()>* cappingProvider(std::int32_t ID) const;
    // Starts waitLoadAd on the main thread: after `delay` seconds of game time the unit loads again.
    std::optional<KitTimers::Id> startWaitLoad(double delay, std::int32_t ID);
};

} // namespace sdk
