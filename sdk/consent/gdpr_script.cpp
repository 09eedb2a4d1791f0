/*
 * Runs the consent flow as a chain of callbacks: a short wait, the consent info update, loading
 * the form, showing it if consent is required, then passing the answer on. Each step starts the
 * next only on success; an error is logged and ends the chain. The component must stay alive and
 * updating, since update drives the first timer.
 */
#include "sdk/consent/gdpr_script.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"

namespace sdk {
namespace {
const std::string P(CONSTANT::Prefix);
} // namespace

services::ConsentClient& GDPRScript::client() const {
    return *KitEnvironment::current().consent;
}

void GDPRScript::awake() {
    engine().scenes().dontDestroyOnLoad(gameObject());
}

void GDPRScript::start() {
    WaitATT();
}

void GDPRScript::update() {
    timers_.advance(engine().time().deltaTime, engine().time().unscaledDeltaTime);
}

void GDPRScript::WaitATT() {
    // Unscaled time lets the wait finish even while the game's time scale is zero.
    timers_.after(KitTimers::Clock::Unscaled, 0.1, [this] { UMP(); });
}

void GDPRScript::UMP() {
    services::ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeographyEea = true;
    request.testDeviceHashedIds = {testDeviceHashedId};
    // The weak life token makes a late answer harmless: once the component is gone, the handler
    // returns without touching this. The later steps use the same guard.
    client().RequestConsentInfoUpdate(request, [this, life = std::weak_ptr<int>(life_)](services::ConsentError error) {
        if (!life.expired()) {
            OnConsentInfoUpdated(std::move(error));
        }
    });
}

void GDPRScript::OnConsentInfoUpdated(services::ConsentError error) {
    if (error) {
        engine::log::error(P + "==>GDPR OnConsentInfoUpdated Error: " + *error);
        return;
    }
    // With no form available the chain ends here quietly, and no consent value is passed on.
    if (client().IsConsentFormAvailable()) {
        LoadConsentForm();
    }
}

void GDPRScript::LoadConsentForm() {
    engine::log::info(P + "==>Call load consen");
    client().LoadConsentForm([this, life = std::weak_ptr<int>(life_)](std::shared_ptr<services::ConsentForm> form,
                                                                      services::ConsentError error) {
        if (!life.expired()) {
            OnLoadConsentForm(std::move(form), std::move(error));
        }
    });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<services::ConsentForm> form, services::ConsentError error) {
    if (error) {
        engine::log::error(P + "==>GDPR OnLoadConsentForm Error: " + *error);
        return;
    }
    // Kept in the member so that the form outlives this call while it is on screen.
    _consentForm = std::move(form);
    // A form can load although no answer is needed; it is shown only when the status is Required.
    if (client().GetConsentStatus() == services::ConsentStatus::Required && _consentForm) {
        _consentForm->Show([this, life = std::weak_ptr<int>(life_)](services::ConsentError shown) {
            if (!life.expired()) {
                OnShowForm(std::move(shown));
            }
        });
    }
}

void GDPRScript::OnShowForm(services::ConsentError error) {
    if (error) {
        engine::log::error(P + "==> GDPR OnShowForm Error: " + *error);
        return;
    }
    // The player's answer reaches the network that was told before the form was shown.
    KitEnvironment::current().max->setHasUserConsent(client().HasUserConsent());
}

} // namespace sdk
