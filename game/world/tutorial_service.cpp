/*
 * Listens for StartTutorial between Initialize() and Dispose() and keeps the latest step id for
 * CurrentStep(). Dispose() clears subscribed_, so calling it twice, or without Initialize(), does
 * nothing.
 */
#include "game/world/tutorial_service.h"

#include "engine/log/log.h"
#include "game/progress/standin_services.h"

namespace game {

void TutorialService::Initialize() {
    detail::announce("TutorialService");
    signalBus_->Subscribe<&TutorialService::OnStartTutorial>(this);
    subscribed_ = true;
}

void TutorialService::Dispose() {
    if (subscribed_) {
        signalBus_->TryUnsubscribe<&TutorialService::OnStartTutorial>(this);
        subscribed_ = false;
    }
}

void TutorialService::OnStartTutorial(const StartTutorial& signal) {
    currentStep_ = signal.Id;
    engine::log::error("Current step: " + std::to_string(signal.Id));
}

} // namespace game
