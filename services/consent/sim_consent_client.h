#pragma once

#include "services/consent/consent_client.h"

#include <functional>
#include <optional>

namespace engine {
class Engine;
}

namespace services {

// A simulated consent service. It answers at once. A shown form takes the scripted choice at once, or, without
// one and with an engine to draw in, waits for the player on an overlay with two buttons.
class SimConsentClient : public ConsentClient {
public:
    void RequestConsentInfoUpdate(const ConsentRequest& request, std::function<void(ConsentError)> done) override;
    bool IsConsentFormAvailable() const override { return formAvailable; }
    ConsentStatus GetConsentStatus() const override { return status; }
    void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> done) override;
    bool HasUserConsent() const override { return recorded.value_or(false); }

    // The player's answer on the form: recorded, and the status becomes obtained.
    void answer(bool consent);

    ConsentStatus status = ConsentStatus::Required;
    bool formAvailable = true;
    ConsentError updateError;
    ConsentError loadError;
    ConsentError showError;
    std::optional<bool> scriptedChoice;
    std::optional<bool> recorded;
    engine::Engine* engine = nullptr;
    // Told of every answer, so the answer can be kept for later runs as a device keeps it.
    std::function<void(bool)> onAnswered;

    const std::optional<ConsentRequest>& lastRequest() const { return lastRequest_; }
    int formsLoaded() const { return formsLoaded_; }
    int formsShown() const { return formsShown_; }

private:
    friend class SimConsentForm;
    std::optional<ConsentRequest> lastRequest_;
    int formsLoaded_ = 0;
    int formsShown_ = 0;
};

} // namespace services
