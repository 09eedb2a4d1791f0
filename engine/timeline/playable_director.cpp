/*
 * Starts the player on waking if asked to, and feeds it each update's game or unscaled time step.
 */
#include "engine/timeline/playable_director.h"

#include "engine/core/engine.h"

namespace engine {

void PlayableDirector::awake() {
    if (playOnAwake) {
        player_.play();
    }
}

void PlayableDirector::update() {
    const Time& t = engine().time();
    player_.advance(timeUpdateMode == TimelineUpdateMode::GameTime ? t.deltaTime : t.unscaledDeltaTime);
}

} // namespace engine
