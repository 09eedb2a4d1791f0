#pragma once

#include "engine/core/engine.h"
#include "engine/events/event.h"

namespace game {

// A scripted player for headless runs: taps the home screen's Play button once it is fully shown.
class Autoplay {
public:
    explicit Autoplay(engine::Engine& engine);
    bool Pressed() const { return pressed_; }

private:
    void check();

    engine::Engine& engine_;
    engine::Connection frame_;
    bool pressed_ = false;
};

} // namespace game
