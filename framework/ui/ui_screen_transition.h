#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/event_system.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace framework {

// Plays a view's intro and outro timelines and, while one plays, holds an input lock on the application's event
// system so no pointer input reaches any UI. The lock is counted by the event system, so two transitions playing
// at once keep input off until both have ended, and switching the event system off elsewhere is not undone here.
// Both players must be set (see AddTo); a player without a timeline asset makes its transition instantaneous.
// Players and the event system are taken when the component is created: set the players before it wakes, through
// the constructor, as the view templates do.
class UIScreenTransition : public engine::CloneableComponent<UIScreenTransition> {
public:
    UIScreenTransition() = default;
    UIScreenTransition(engine::PlayableDirector* intro, engine::PlayableDirector* outro)
        : introAnimation(intro), outroAnimation(outro) {}
    UIScreenTransition(const UIScreenTransition& other)
        : CloneableComponent(other), introAnimation(other.introAnimation), outroAnimation(other.outroAnimation),
          lockInput(other.lockInput), TimelineUpdateMode(other.TimelineUpdateMode) {}

    engine::Weak<engine::PlayableDirector> introAnimation;
    engine::Weak<engine::PlayableDirector> outroAnimation;
    bool lockInput = true;
    engine::TimelineUpdateMode TimelineUpdateMode = engine::TimelineUpdateMode::UnscaledGameTime;

    engine::PlayableDirector* IntroAnimation() const { return introAnimation.get(); }
    engine::PlayableDirector* OutroAnimation() const { return outroAnimation.get(); }

    // Completes when the player stops; completed at once when the player has no timeline or another animation of
    // this transition is still playing (the requested one is then not played).
    engine::Task<void> PlayAnim(engine::PlayableDirector* player);
    engine::Task<void> PlayIntroAnim() { return PlayAnim(IntroAnimation()); }
    engine::Task<void> PlayOutroAnim() { return PlayAnim(OutroAnimation()); }
    // False takes this transition's lock on the captured event system, true gives it back (when lockInput is set
    // and an event system was captured).
    void SetLookInput(bool value);
    // Both players' stop: ends the pending animation and gives input back.
    void OnAnimComplete(engine::TimelinePlayer& player);

    bool IsPlaying() const { return animationTask_ && !*animationTask_; }
    // Raised when an animation starts and when it ends (its view's input follows it at once).
    engine::Event<> PlayingChanged;
    engine::EventSystem* CapturedEventSystem() const { return eventSystem_.get(); }

    // Adds two players with timelines of the given lengths (none for zero or less) and a transition over them.
    static UIScreenTransition& AddTo(engine::GameObject& view, double introSeconds, double outroSeconds);

protected:
    void awake() override;
    void onDisable() override { Release(); }
    void onDestroy() override { Release(); }

private:
    void Setup(engine::PlayableDirector* player, bool intro);
    // Ends a pending animation and gives input back: nothing may stay locked after this transition stops.
    void Release();

    engine::Weak<engine::EventSystem> eventSystem_;
    // The pending animation's completion: false while it plays.
    std::shared_ptr<bool> animationTask_;
    bool holdsLock_ = false;
    engine::Connection introStopped_;
    engine::Connection outroStopped_;
};

} // namespace framework
