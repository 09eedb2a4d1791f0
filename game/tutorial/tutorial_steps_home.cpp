/*
 * Plays the first nine lessons as links of a chain: each StartTutorial looks at a progress flag
 * and calls PassOn when its lesson is already done, otherwise it opens a bubble or an overlay. The
 * grab and feed lessons split in two, with StartTutorial arming a trigger and OnPlayerEnter taking
 * the controls away and showing the overlay. One flag, TutorialFeed, covers the four lessons from
 * the food to the fed child, so none of them is passed over until it is set. TutorialWelcome sets
 * its own flag; the other flags are only read here.
 */
#include "engine/assets/asset.h"
#include "engine/tasks/awaitables.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/player/player_control.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/tutorial/tutorial_service.h"
#include "game/tutorial/tutorial_steps.h"

#include <stdexcept>

// Steps 1 to 9: the lessons inside the rat house.
namespace game {

namespace {

// Seconds between asking for a camera shot and opening the bubble or overlay over it, on scaled
// time, so the wait stretches when the game runs slower.
constexpr double kHomeShotSeconds = 0.5;
constexpr double kFeedShotWait = 0.8;

// Turns a weak reference into a usable object, or throws with the field's name when it was not set
// or its object is gone. The result is only borrowed: nothing here keeps the object alive.
engine::GameObject& RequiredReference(const engine::Weak<engine::GameObject>& reference, const char* name) {
    engine::GameObject* object = reference.get();
    if (!object) {
        throw std::runtime_error(std::string("The tutorial step has no ") + name);
    }
    return *object;
}

} // namespace

void TutorialWelcome::StartTutorial() {
    Run([this](engine::CancellationToken token) -> engine::Task<void> {
        auto introPlayed = [this] { return Flags().IsIntroPlayed; };
        co_await engine::waitUntil(introPlayed, token);
        // Fired before the flag is looked at, so a returning player finds the door locked too;
        // TutorialNotiGoOut sends the opposite signal later in the chain.
        signalBus->Fire(LockDoorSignal{true});
        if (Flags().TutorialWelcome) {
            PassOn();
            co_return;
        }
        auto closing = screenManager->CloseAllScreenAsync();
        co_await closing;
        OpenBubble("tut_welcome", true);
        // Set as soon as the bubble is open, not when the player dismisses it.
        Flags().TutorialWelcome = true;
    });
}

void TutorialLookAround::StartTutorial() {
    if (Flags().TutorialLook) {
        PassOn();
        return;
    }
    OpenOverlay(TutorialType::TutorialLook);
}

void TutorialMoveAround::StartTutorial() {
    if (Flags().TutorialMovement) {
        PassOn();
        return;
    }
    OpenOverlay(TutorialType::TutorialMove);
}

void TutorialLookAtFood::StartTutorial() {
    if (Flags().TutorialFeed) {
        PassOn();
        return;
    }
    Run([this](engine::CancellationToken token) -> engine::Task<void> {
        engine::AssetHandle handle = gameAssets->LoadAssetAsync(FoodTemplate, true, "");
        co_await handle;
        // A failed load and an asset of another type both end as a null prefab, so the one throw
        // below covers both.
        auto loaded = std::dynamic_pointer_cast<engine::ObjectTemplate>(handle.result());
        engine::GameObject* prefab = loaded ? loaded->root() : nullptr;
        if (!prefab) {
            throw std::runtime_error(std::string("The tutorial food ") + FoodTemplate +
                                     " could not be loaded: " + handle.error());
        }
        engine::GameObject& at = RequiredReference(foodPos, "foodPos");
        food = framework::ObjectPoolExtensions::SpawnWithAutoInject(prefab, at.transform().position(),
                                                                    engine::identityRotation());
        // Read back through the check, so an empty spawn throws here and not at the dereference
        // for the guide line.
        engine::GameObject& spawned = RequiredReference(food, "food");
        signalBus->Fire(EnableLineRendererSignal{&PlayerTransform(), &spawned.transform()});
        tutorialService->ChangeCameraTutorial(at.transform(), true, 15.0f, 0.3f, 0.5f);
        co_await engine::delay(kHomeShotSeconds, engine::TimeKind::Scaled, token);
        OpenBubble("tut_get_food", true);
    });
}

void TutorialGrabFood::StartTutorial() {
    if (Flags().TutorialFeed) {
        PassOn();
        // OnPlayerEnter does not look at the flag, so the trigger has to be off for a lesson
        // already done.
        SetTrigger(false);
        return;
    }
    tutorialService->ChangeCameraToPlayer();
    OpenHud().forget();
    SetTrigger(true);
}

void TutorialGrabFood::OnPlayerEnter() {
    signalBus->Fire(TutorialDisableLookCameraSignal{});
    signalBus->Fire(HideControlUISignal{});
    Player().DisableControl();
    // Disarmed on the first entry, so the shot and the overlay are not started twice.
    SetTrigger(false);
    tutorialService->ChangeCameraTutorialY(RequiredReference(GrabObject, "GrabObject").transform(), 0.3f, 0.5f);
    Run([this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(kHomeShotSeconds, engine::TimeKind::Scaled, token);
        OpenOverlay(TutorialType::TutorialGrabFood);
    });
}

void TutorialLookAtRatKid::StartTutorial() {
    if (Flags().TutorialFeed) {
        PassOn();
        return;
    }
    Run([this](engine::CancellationToken token) -> engine::Task<void> {
        engine::GameObject& child = RequiredReference(LookObject, "LookObject");
        tutorialService->ChangeCameraTutorial(child.transform(), true, 180.0f, 0.3f, 0.5f);
        signalBus->Fire(EnableLineRendererSignal{&PlayerTransform(), &child.transform()});
        co_await engine::delay(kHomeShotSeconds, engine::TimeKind::Scaled, token);
        OpenBubble("tut_bring_food", true);
    });
}

void TutorialFeedRatKid::StartTutorial() {
    if (Flags().TutorialFeed) {
        PassOn();
        SetTrigger(false);
        return;
    }
    tutorialService->ChangeCameraToPlayer();
    signalBus->Fire(TutorialEnableControlSignal{});
    OpenHud().forget();
    SetTrigger(true);
}

void TutorialFeedRatKid::OnPlayerEnter() {
    signalBus->Fire(TutorialDisableLookCameraSignal{});
    signalBus->Fire(HideControlUISignal{});
    Player().DisableControl();
    SetTrigger(false);
    tutorialService->ChangeCameraTutorialY(RequiredReference(FeedObject, "FeedObject").transform(), 0.3f, 0.5f);
    Run([this](engine::CancellationToken token) -> engine::Task<void> {
        // The same hand-over as in TutorialGrabFood, but with a longer wait, 0.8 s against 0.5 s.
        co_await engine::delay(kFeedShotWait, engine::TimeKind::Scaled, token);
        OpenOverlay(TutorialType::TutorialFeed);
    });
}

void TutorialNotiDecor::StartTutorial() {
    if (Flags().TutorialDecor) {
        PassOn();
        return;
    }
    OpenBubble("tut_deco", true);
}

void TutorialOpenDecor::StartTutorial() {
    if (Flags().TutorialDecor) {
        PassOn();
        // A passed lesson opens no overlay, yet the decor signal still goes out.
        signalBus->Fire(OnDecorContext{true});
        return;
    }
    OpenOverlay(TutorialType::TutorialDecor);
}

} // namespace game
