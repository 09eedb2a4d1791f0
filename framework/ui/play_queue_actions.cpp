#include "framework/ui/play_queue_actions.h"

#include <memory>

namespace framework {

void PlayTimelineQueueAction::Execute() {
    // The subscription keeps the action alive once the queue lets go of it, until the timeline stops.
    if (engine::PlayableDirector* director = director_.get()) {
        auto self = std::static_pointer_cast<PlayTimelineQueueAction>(shared_from_this());
        stopped_ = director->player().stopped.subscribe([self](engine::TimelinePlayer& p) { self->OnTimelineStop(p); });
    }
    BaseQueueAction::Execute();
}

void PlayTimelineQueueAction::Action() {
    OnStart.raise(*this);
    // A timeline that is gone can never stop: completing here keeps its location's queue moving.
    engine::PlayableDirector* director = director_.get();
    if (!director) {
        Complete();
        return;
    }
    director->play();
}

void PlayTimelineQueueAction::Dispose() {
    BaseQueueAction::Dispose();
    stopped_.disconnect();
}

void PlayTweenQueueAction::Execute() {
    // The tween keeps the action alive until it ends; a second Complete finds no handlers left.
    auto self = std::static_pointer_cast<PlayTweenQueueAction>(shared_from_this());
    tween_.onComplete([self] { self->Complete(); }).onKill([self] { self->Complete(); });
    BaseQueueAction::Execute();
}

void PlayTweenQueueAction::Action() {
    OnStart.raise(*this);
    tween_.play();
}

} // namespace framework
