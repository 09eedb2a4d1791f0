#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    bool debugGeographyEea = false;
    std::vector<std::string> testDeviceHashedIds;
};

using ConsentError = std::optional<std::string>;

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // The completion runs when the player dismisses the form.
    virtual void Show(std::function<void(ConsentError)> dismissed) = 0;
};

// The ad network's user-consent service, with the consent it has recorded.
class ConsentClient {
public:
    virtual ~ConsentClient() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequest& request, std::function<void(ConsentError)> done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> done) = 0;
    // Whether the player agreed; false until an answer is recorded.
    virtual bool HasUserConsent() const = 0;
};

} // namespace services
