#pragma once

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"

#include <chrono>
#include <functional>
#include <thread>

namespace game::testing {

// Frames until the condition holds, within a budget of frames. The tables are read by worker threads while the
// loading scene is up; a frame there waits a little real time for them.
inline bool StepUntil(engine::Engine& engine, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        engine.step();
        if (engine.scenes().getSceneByName("0.LoadingScene")) {
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    return done();
}

} // namespace game::testing
