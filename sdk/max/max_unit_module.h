#pragma once

#include "sdk/modules/ad_unit_module.h"
#include "services/max/max_client.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk {

class AdBridge;
struct AdUnitData;

// What the AppLovin MAX unit modules share: the MAX client, the subscriptions to its callbacks (held for the
// module's life), the unit id of an ID and the ID of a unit id, the timed reloads on scaled game time and the
// hand-off of work to the main-thread queue.
class MaxUnitModule : public AdUnitModule {
public:
    struct NotImplemented : std::logic_error {
        using std::logic_error::logic_error;
    };

protected:
    services::MaxClient& max() const { return *client_; }
    AdBridge& bridge() const;
    // Takes the client from the kit's environment; the concrete Init calls it after the base step.
    void useClient();
    std::string unitIdOf(std::int32_t ID) const;
    const AdUnitData* unitData(std::int32_t ID) const;
    // [unit id, detail, stored placement]
    Payload payload(const std::string& unitId, KitValue detail) const;
    bool keepTryReload(AD_TYPE format) const;
    // What the capping provider of the unit returns; nothing when no provider (or an empty one) is set for it.
    std::optional<float> cappingSeconds(AD_TYPE format, std::int32_t ID) const;
    // 2 to the power min(6, failures): 1, 2, 4, ... 64 seconds.
    static float backoff(float failures);
    // Loads the unit after that many seconds of scaled game time.
    void waitLoad(std::int32_t ID, float delay);
    // Runs the work in a job of the main-thread queue, unless the module is gone by then.
    void onMainThread(std::function<void()> work);
    // Runs the work at the end of the current frame.
    void atEndOfFrame(std::function<void()> work);

    template <typename Event, typename Handler>
    void subscribe(Event& event, Handler handler) {
        subscriptions_.push_back(event.subscribe(std::move(handler)));
    }

    std::shared_ptr<services::MaxClient> client_;

private:
    std::vector<engine::Connection> subscriptions_;
    std::vector<std::function<void()>> endOfFrame_;
    engine::Connection endOfFrameHook_;
};

} // namespace sdk
