/*
 * Shared machinery of the tutorial's steps. A step subscribes to StartTutorial when it starts,
 * runs its lesson when the announced number matches its own, and asks for the next step through
 * the bus. The helpers open popups and reach the player through the tutorial service. Trigger
 * steps add a collider that counts only while it is enabled and only for the player.
 */
#include "game/tutorial/step_by_step_tutorial.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "game/player/player_control.h"
#include "game/tables/game_constants.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/gameplay/gameplay_screen_presenter.h"
#include "game/ui/tutorial_overlay/ui_popup_bubble_chat.h"
#include "game/ui/tutorial_overlay/ui_popup_tutorial.h"

#include <stdexcept>

namespace game {

void StepByStepTutorial::start() {
    if (!signalBus) {
        engine::log::error("Tutorial step " + std::to_string(TutorialStep) + " has no bus");
        // subscribed_ stays false on this path, so onDestroy will not touch the null bus.
        return;
    }
    signalBus->Subscribe<&StepByStepTutorial::OnStartTutorial>(this);
    subscribed_ = true;
}

void StepByStepTutorial::onDestroy() {
    // The lesson stops first, so it cannot go on working while the step is being taken down.
    routine_.stop();
    if (subscribed_) {
        signalBus->TryUnsubscribe<&StepByStepTutorial::OnStartTutorial>(this);
        subscribed_ = false;
    }
}

void StepByStepTutorial::OnStartTutorial(const game::StartTutorial& signal) {
    // With TutorialStep 5, a signal carrying 5 starts the lesson, while 4 or 6 is ignored.
    if (signal.Id == TutorialStep) {
        StartTutorial();
    }
}

void StepByStepTutorial::PassOn() {
    signalBus->Fire(NextStepTutorial{0.0f});
}

void StepByStepTutorial::OpenBubble(const std::string& key, bool clickable) {
    // The opening task is let go, so the caller carries on without waiting for the popup; OpenHud
    // awaits its screen instead.
    screenManager
        ->OpenScreen<UIPopupBubbleChatPresenter, BubbleChatModel>(
            std::make_shared<BubbleChatModel>(key, BubblePos::TopLeft, clickable), true, true)
        .forget();
}

void StepByStepTutorial::OpenOverlay(TutorialType type) {
    screenManager
        ->OpenScreen<UIPopupTutorialPresenter, TutorialSceneModel>(std::make_shared<TutorialSceneModel>(type), true,
                                                                   true)
        .forget();
}

engine::Task<void> StepByStepTutorial::OpenHud() {
    auto open = screenManager->OpenScreen<GameplayScreenPresenter, GameplayScreenModel>(
        std::make_shared<GameplayScreenModel>(), true, true);
    co_await open;
}

PlayerControl& StepByStepTutorial::Player() const {
    // A missing service and a missing player end in the same exception, so callers can use the
    // returned reference without a null check.
    PlayerControl* player = tutorialService ? tutorialService->Player.get() : nullptr;
    if (!player) {
        throw std::runtime_error("Tutorial step " + std::to_string(TutorialStep) + ": the player has not started");
    }
    return *player;
}

engine::Transform& StepByStepTutorial::PlayerTransform() const {
    return Player().transform();
}

// ---- trigger steps

void TriggerTutorialStep::awake() {
    StepByStepTutorial::awake();
    if (!TriggerStartsOn()) {
        SetTrigger(false);
    }
}

void TriggerTutorialStep::SetTrigger(bool on) {
    // An object without a collider is left as it is; TriggerOn then reports false and no entry
    // counts.
    if (auto* trigger = gameObject().getComponent<engine::Collider>()) {
        trigger->setEnabled(on);
    }
}

bool TriggerTutorialStep::TriggerOn() const {
    const auto* trigger = gameObject().getComponent<engine::Collider>();
    return trigger && trigger->enabled();
}

void TriggerTutorialStep::onTriggerEnter(engine::Collider& other) {
    // A trigger switched off in the same physics step still reports what it touched: only a live one counts.
    if (!TriggerOn() || !other.gameObject().compareTag(ObjectTag::PlayerTag)) {
        return;
    }
    OnPlayerEnter();
}

} // namespace game
