#pragma once

#include "engine/core/engine.h"

namespace engine {

// Application-wide settings the game asks of the platform. The desktop window's frame cap reads the target frame
// rate at every frame, so a change takes effect at once; headless runs step their virtual clock and ignore it.
class Application {
public:
    explicit Application(Engine&) {}

    static Application& of(Engine& engine) { return engine.extension<Application>(); }

    // Frames per second; -1 (the default) leaves the rate to the platform.
    int targetFrameRate = -1;
};

} // namespace engine
