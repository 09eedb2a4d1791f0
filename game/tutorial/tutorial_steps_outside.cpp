#include "engine/tasks/awaitables.h"
#include "game/player/player_control.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/tutorial/tutorial_service.h"
#include "game/tutorial/tutorial_steps.h"

#include <stdexcept>

// Steps 10 to 14: out of the rat house, into the restaurant, and the throw at the chef.
namespace game {

namespace {

constexpr double kShopGroundedWait = 0.15;
constexpr double kChefShotDelay = 1.0;

engine::GameObject& RequiredOutsideReference(const engine::Weak<engine::GameObject>& reference, const char* name) {
    engine::GameObject* object = reference.get();
    if (!object) {
        throw std::runtime_error(std::string("The tutorial step has no ") + name);
    }
    return *object;
}

} // namespace

void TutorialNotiGoOut::StartTutorial() {
    signalBus->Fire(LockDoorSignal{false});
    if (Flags().TutorialGoOutside) {
        PassOn();
        return;
    }
    OpenBubble("tut_go_out", true);
}

void TutorialGoOut::StartTutorial() {
    // The one step that opens the heads-up display whatever the flags say: a returning player gets it here.
    Run([this](engine::CancellationToken) -> engine::Task<void> {
        co_await OpenHud();
        signalBus->Fire(OnDecorContext{true});
        if (!Flags().TutorialThrowAtChef) {
            engine::GameObject& end = RequiredOutsideReference(destination, "destination");
            signalBus->Fire(EnableLineRendererSignal{&PlayerTransform(), &end.transform()});
        }
        if (Flags().TutorialGoOutside) {
            PassOn();
            co_return;
        }
        SetTrigger(true);
    });
}

void TutorialGoOut::OnPlayerEnter() {
    OpenBubble("tut_outside_intro", false);
    Flags().TutorialGoOutside = true;
    SetTrigger(false);
    PassOn();
}

void TutorialOpenShop::StartTutorial() {
    if (Flags().TutorialThrowAtChef) {
        PassOn();
        gameObject().setActive(false);
    }
    // Otherwise the lesson waits for the rat at the trigger.
}

void TutorialOpenShop::OnPlayerEnter() {
    // Only the flag decides, not the step the chain is at.
    if (Flags().TutorialThrowAtChef) {
        return;
    }
    signalBus->Fire(HideControlUISignal{});
    tutorialService->DisableCameraLook();
    Player().DisableControl();
    SetTrigger(false);
    signalBus->Fire(DisableLineRendererSignal{});
    Run([this](engine::CancellationToken token) -> engine::Task<void> {
        auto grounded = [this] { return tutorialService->PlayerGrounded(); };
        co_await engine::waitUntil(grounded, token);
        co_await engine::delay(kShopGroundedWait, engine::TimeKind::Scaled, token);
        tutorialService->HardCodeDefaultCameraAxis(-90.0f, 0.1f, 0.5f);
        OpenBubble("tut_troll_start", false);
        OpenOverlay(TutorialType::TutorialOpenShop);
    });
}

void TutorialBuyWeapon::StartTutorial() {
    if (Flags().TutorialThrowAtChef) {
        PassOn();
    }
    // Otherwise the weapon popup's tutorial use hands out the weapon and moves the chain on.
}

void TutorialThrowAtChef::StartTutorial() {
    if (Flags().TutorialThrowAtChef) {
        // The end of the chain: the counter stays where it is.
        signalBus->Fire(OnTutorialCompleteAll{});
        return;
    }
    Run([this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(kChefShotDelay, engine::TimeKind::Scaled, token);
        engine::GameObject& chef = RequiredOutsideReference(ChefLookAtPos, "ChefLookAtPos");
        tutorialService->ChangeCameraTutorial(chef.transform(), true, -90.0f, 0.2f, 0.5f);
        OpenOverlay(TutorialType::TutorialThrowAtChef);
    });
}

} // namespace game
