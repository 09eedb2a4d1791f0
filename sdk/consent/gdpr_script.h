#pragma once

#include "engine/scene/component.h"
#include "sdk/core/kit_timers.h"
#include "services/consent/consent_client.h"

#include <memory>
#include <string>

namespace sdk {

// Asks the consent service whether the player must be asked, shows its form when required, and hands the
// recorded answer on to the networks that take one.
class GDPRScript : public engine::Component {
public:
    // The device the consent service treats as a test device in the EEA (a hashed identifier).
    std::string testDeviceHashedId = "33BE2250B43518CCDA7DE426D04EE231";

    void UMP();
    void OnConsentInfoUpdated(services::ConsentError error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<services::ConsentForm> form, services::ConsentError error);
    void OnShowForm(services::ConsentError error);
    void ShowATT() {}

    bool hasForm() const { return _consentForm != nullptr; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void WaitATT();
    services::ConsentClient& client() const;

    std::shared_ptr<services::ConsentForm> _consentForm;
    KitTimers timers_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace sdk
