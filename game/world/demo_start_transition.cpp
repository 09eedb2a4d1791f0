/*
 * Turns game signals into covering and uncovering of the screen. Signal handlers set the length of
 * the fade where they need to, then start the cover at once or from a routine that waits first.
 * Both directions play the same cover component, with its invert flag choosing which. The fade
 * length stays on that component, so an uncover that sets none runs with the length left by an
 * earlier handler.
 */
#include "game/world/demo_start_transition.h"

#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"

namespace game {

void DemoStartTransition::awake() {
    // A cover that was assigned beforehand is kept.
    if (!animator) {
        animator = &engine::ScreenTransitionCover::create(engine(), &gameObject());
    }
}

void DemoStartTransition::start() {
    if (!signalBus) {
        return;
    }
    signalBus->Subscribe<game::OnPlayerDie, &DemoStartTransition::OnPlayerDie>(this);
    signalBus->Subscribe<game::OnPlayerRevive, &DemoStartTransition::OnPlayerRevive>(this);
    signalBus->Subscribe<&DemoStartTransition::OnStartTeleport>(this);
    signalBus->Subscribe<game::OnCompleteTeleport, &DemoStartTransition::OnCompleteTeleport>(this);
    signalBus->Subscribe<&DemoStartTransition::OnStartTransitionMiniGame>(this);
    signalBus->Subscribe<game::EndTransitionMiniGame, &DemoStartTransition::OnEndTransitionMiniGame>(this);
    signalBus->Subscribe<game::CompleteMiniGame, &DemoStartTransition::OnCompleteMiniGame>(this);
    // Tells onDestroy that there is something to remove; it stays false when no bus was injected
    // or start never ran.
    subscribed_ = true;
}

void DemoStartTransition::onDestroy() {
    if (!subscribed_) {
        return;
    }
    // This list must mirror the one in start, or the bus would keep a handler on a destroyed
    // component.
    signalBus->TryUnsubscribe<game::OnPlayerDie, &DemoStartTransition::OnPlayerDie>(this);
    signalBus->TryUnsubscribe<game::OnPlayerRevive, &DemoStartTransition::OnPlayerRevive>(this);
    signalBus->TryUnsubscribe<&DemoStartTransition::OnStartTeleport>(this);
    signalBus->TryUnsubscribe<game::OnCompleteTeleport, &DemoStartTransition::OnCompleteTeleport>(this);
    signalBus->TryUnsubscribe<&DemoStartTransition::OnStartTransitionMiniGame>(this);
    signalBus->TryUnsubscribe<game::EndTransitionMiniGame, &DemoStartTransition::OnEndTransitionMiniGame>(this);
    signalBus->TryUnsubscribe<game::CompleteMiniGame, &DemoStartTransition::OnCompleteMiniGame>(this);
}

void DemoStartTransition::setDuration(float seconds) {
    if (auto* cover = animator.get()) {
        cover->duration = seconds;
    }
}

void DemoStartTransition::cover() {
    if (auto* c = animator.get()) {
        // Set before play on each run, since the flag keeps its value from the previous one.
        c->invert = false;
        c->play();
    }
}

void DemoStartTransition::uncover() {
    if (auto* c = animator.get()) {
        c->invert = true;
        c->play();
    }
}

void DemoStartTransition::PauseOrResume() {
    if (auto* c = animator.get(); c && c->isPlaying()) {
        if (c->isPaused()) {
            c->resume();
        } else {
            c->pause();
        }
    }
}

// The culling signal is fired before the wait, which gives the rooms 0.2 s to change behind the
// cover. No length is set, so after a death or a teleport the uncover uses their 2 s.
void DemoStartTransition::uncoverWithCullingReset() {
    signalBus->Fire(OnEnableCulling{CullingPosition::RatHouse});
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(0.2, token);
        uncover();
    });
}

// The length is set at once, but the cover starts only a second later, so the death stays in view
// for that time.
void DemoStartTransition::OnPlayerDie() {
    setDuration(2.0f);
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(1.0, token);
        cover();
    });
}

void DemoStartTransition::OnPlayerRevive() {
    uncoverWithCullingReset();
}

void DemoStartTransition::OnStartTeleport(const game::OnStartTeleport&) {
    setDuration(2.0f);
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        // The cover starts one frame after the signal, not inside its handler.
        co_await engine::nextFrame(token);
        cover();
    });
}

void DemoStartTransition::OnCompleteTeleport() {
    uncoverWithCullingReset();
}

void DemoStartTransition::OnStartTransitionMiniGame(const StartTransitionMiniGame&) {
    setDuration(1.0f);
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::nextFrame(token);
        cover();
    });
}

// Leaves the culling alone, unlike the revive and teleport endings, and keeps the length that the
// start of the transition set.
void DemoStartTransition::OnEndTransitionMiniGame() {
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(0.2, token);
        uncover();
    });
}

// Covers and uncovers on its own, with no second signal. The wait of 2 s includes the fade of 1 s,
// so at normal game speed the screen stays fully covered for about a second.
void DemoStartTransition::OnCompleteMiniGame() {
    setDuration(1.0f);
    cover();
    engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(2.0, token);
        uncover();
    });
}

} // namespace game
