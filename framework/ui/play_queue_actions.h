#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/timeline/playable_director.h"
#include "engine/tween/tween.h"
#include "framework/ui/game_queue_action.h"

#include <string>

namespace framework {

// Plays a timeline when it starts and completes when the timeline stops.
class PlayTimelineQueueAction : public BaseQueueAction {
public:
    PlayTimelineQueueAction(engine::PlayableDirector* director, std::string id, std::string where)
        : BaseQueueAction(std::move(id), std::move(where)), director_(director) {}

    void Execute() override;
    void Action() override;
    void Dispose() override;

private:
    void OnTimelineStop(engine::TimelinePlayer&) { Complete(); }

    engine::Weak<engine::PlayableDirector> director_;
    engine::Connection stopped_;
};

// Plays a tween, held paused until then, and completes when the tween completes or is killed.
class PlayTweenQueueAction : public BaseQueueAction {
public:
    PlayTweenQueueAction(engine::Tween tween, std::string id, std::string where)
        : BaseQueueAction(std::move(id), std::move(where)), tween_(tween) {
        tween_.pause();
    }

    void Execute() override;
    void Action() override;

private:
    engine::Tween tween_;
};

} // namespace framework
