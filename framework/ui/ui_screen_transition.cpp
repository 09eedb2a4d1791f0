/*
 * Plays a view's intro and outro timelines and can lock input while one runs. On waking, the
 * component finds the event system and wires both directors. PlayAnim then starts one and waits on
 * a shared flag, which is set when the player stops or when Release is called.
 */
#include "framework/ui/ui_screen_transition.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"

namespace framework {

UIScreenTransition& UIScreenTransition::AddTo(engine::GameObject& view, double introSeconds, double outroSeconds) {
    auto timeline = [&view](const char* name, double seconds) -> std::shared_ptr<const engine::TimelineAsset> {
        // Without a timeline the director has no asset, so Setup only warns and PlayAnim returns
        // at once.
        if (seconds <= 0.0) {
            return nullptr;
        }
        return std::make_shared<const engine::TimelineAsset>(engine::TimelineAsset{view.name() + name, seconds});
    };
    auto& intro = view.addComponent<engine::PlayableDirector>(timeline("Intro", introSeconds), false);
    auto& outro = view.addComponent<engine::PlayableDirector>(timeline("Outro", outroSeconds), false);
    return view.addComponent<UIScreenTransition>(&intro, &outro);
}

void UIScreenTransition::awake() {
    eventSystem_ = engine::EventSystem::current(engine());
    Setup(introAnimation.get(), true);
    Setup(outroAnimation.get(), false);
}

void UIScreenTransition::Setup(engine::PlayableDirector* player, bool intro) {
    if (player) {
        player->timeUpdateMode = TimelineUpdateMode;
    }
    const std::string& name = gameObject().name();
    if (!player || !player->player().hasAsset()) {
        engine::log::warning(intro ? "Intro Animation for " + name + " is not available"
                                   : "Outro animation for " + name + " is not available");
        return;
    }
    player->playOnAwake = false;
    if (player->player().isPlaying()) {
        player->stop(); // it woke first and started by itself
    }
    // The weak handle makes the handler do nothing once this component is gone. Subscribing after
    // the stop above keeps that stop from reaching OnAnimComplete.
    engine::Weak<UIScreenTransition> self(this);
    (intro ? introStopped_ : outroStopped_) = player->player().stopped.subscribe([self](engine::TimelinePlayer& p) {
        if (self) {
            self->OnAnimComplete(p);
        }
    });
}

engine::Task<void> UIScreenTransition::PlayAnim(engine::PlayableDirector* player) {
    // A call made during a run returns immediately; it neither queues nor waits for that run.
    if (!player || !player->player().hasAsset() || IsPlaying()) {
        co_return;
    }
    // The waiting lambda owns a share of the flag, so it never reads the component. The flag is
    // stored before play, so a stop raised during play still finds it.
    auto done = std::make_shared<bool>(false);
    animationTask_ = done;
    SetLookInput(false);
    PlayingChanged.raise();
    player->play();
    // Named first: g++ 12 miscompiles a capturing lambda written inside a co_await expression.
    auto finished = [done] { return *done; };
    co_await engine::waitUntil(finished);
}

void UIScreenTransition::SetLookInput(bool value) {
    engine::EventSystem* system = eventSystem_.get();
    if (!lockInput || !system) {
        return;
    }
    // holdsLock_ keeps locks and releases paired: a repeated false adds no second lock, and true
    // without a held lock does nothing.
    if (!value && !holdsLock_) {
        system->addInputLock();
        holdsLock_ = true;
    } else if (value && holdsLock_) {
        system->releaseInputLock();
        holdsLock_ = false;
    }
}

void UIScreenTransition::OnAnimComplete(engine::TimelinePlayer&) {
    // Sampled before the flag is set, so the end of a run is announced only if one was under way.
    const bool wasPlaying = IsPlaying();
    if (animationTask_) {
        *animationTask_ = true;
    }
    SetLookInput(true);
    if (wasPlaying) {
        PlayingChanged.raise();
    }
}

void UIScreenTransition::Release() {
    const bool wasPlaying = IsPlaying();
    if (animationTask_) {
        *animationTask_ = true;
    }
    if (wasPlaying) {
        PlayingChanged.raise();
    }
    // Unlike SetLookInput, this ignores lockInput, so a lock already taken is given back even if
    // the option was switched off since.
    if (holdsLock_) {
        if (engine::EventSystem* system = eventSystem_.get()) {
            system->releaseInputLock();
        }
        holdsLock_ = false;
    }
}

} // namespace framework
