#pragma once

#include "engine/scene/component.h"

namespace engine {

// A particle effect as data: it plays for `duration` seconds of game time (for ever when looping) and then stops.
// Nothing is simulated; the desktop backend may draw it while it plays.
class ParticleEffect : public CloneableComponent<ParticleEffect> {
public:
    double duration = 1.0;
    bool loop = false;
    bool playOnAwake = true;

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    // How many times play() started it; for tests of who played what.
    int playCount() const { return plays_; }

protected:
    void awake() override;
    void update() override;
    void onDisable() override { stop(); }

private:
    bool playing_ = false;
    double time_ = 0.0;
    int plays_ = 0;
};

} // namespace engine
