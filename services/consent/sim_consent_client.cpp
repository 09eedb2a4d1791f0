/*
 * Answers consent requests without a network: update and load callbacks run before the call
 * returns, carrying updateError or loadError when set. A shown form ends with a preset error, an
 * immediate answer, or a click on one of two overlay buttons. Both kinds of answer pass through
 * answer(), so the choice is recorded before the dismissal callback runs.
 */
#include "services/consent/sim_consent_client.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "services/admob/sim_ad_overlay.h"

namespace services {

class SimConsentForm : public ConsentForm {
public:
    explicit SimConsentForm(SimConsentClient& client) : client_(client) {}

    void Show(std::function<void(ConsentError)> dismissed) override {
        ++client_.formsShown_;
        // Takes precedence over scriptedChoice; no answer is recorded and the status stays as it
        // was.
        if (client_.showError) {
            dismissed(client_.showError);
            return;
        }
        // With no engine there is nothing to click, so an unscripted form counts as refused rather
        // than waiting forever.
        if (client_.scriptedChoice || !client_.engine) {
            client_.answer(client_.scriptedChoice.value_or(false));
            dismissed(std::nullopt);
            return;
        }
        engine::GameObject& root = buildSimAdOverlay(*client_.engine, "SIM consent form", true);
        engine::Weak<engine::GameObject> overlay(&root);
        // Captures this, so the form must be kept alive until a button is pressed.
        auto choose = [this, overlay, dismissed](bool consent) {
            // The overlay may already be gone, for example with its scene; the choice still
            // counts.
            if (auto* o = overlay.get()) {
                o->engine().destroy(*o);
            }
            client_.answer(consent);
            dismissed(std::nullopt);
        };
        addSimOverlayButton(root, "Consent", [choose] { choose(true); });
        addSimOverlayButton(root, "Do not consent", [choose] { choose(false); });
    }

private:
    SimConsentClient& client_;
};

void SimConsentClient::RequestConsentInfoUpdate(const ConsentRequest& request, std::function<void(ConsentError)> done) {
    lastRequest_ = request;
    done(updateError);
}

void SimConsentClient::LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> done) {
    ++formsLoaded_;
    if (loadError) {
        done(nullptr, loadError);
        return;
    }
    done(std::make_shared<SimConsentForm>(*this), std::nullopt);
}

void SimConsentClient::answer(bool consent) {
    recorded = consent;
    // Obtained means the player answered, so a refusal sets it too; recorded holds which answer it
    // was. Both are set before onAnswered so that the hook sees the new state.
    status = ConsentStatus::Obtained;
    engine::log::info(std::string("[sim consent] ") + (consent ? "consent given" : "consent refused"));
    if (onAnswered) {
        onAnswered(consent);
    }
}

} // namespace services
