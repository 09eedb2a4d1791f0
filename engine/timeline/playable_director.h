#pragma once

#include "engine/scene/component.h"
#include "engine/timeline/timeline_player.h"

namespace engine {

// A timeline player on a scene object, advanced in its update by game time or unscaled time. With playOnAwake
// it starts when the component wakes. Disabling or destroying it while it plays stops it, so whoever waits for
// `stopped` always hears it once.
class PlayableDirector : public Component {
public:
    PlayableDirector() = default;
    explicit PlayableDirector(std::shared_ptr<const TimelineAsset> asset, bool playOnAwake = true)
        : playOnAwake(playOnAwake) {
        player_.setAsset(std::move(asset));
    }

    TimelinePlayer& player() { return player_; }
    const TimelinePlayer& player() const { return player_; }
    void play() { player_.play(); }
    void stop() { player_.stop(); }
    double duration() const { return player_.duration(); }

    bool playOnAwake = true;
    TimelineUpdateMode timeUpdateMode = TimelineUpdateMode::GameTime;

protected:
    void awake() override;
    void update() override;
    void onDisable() override { player_.stop(); }

private:
    TimelinePlayer player_;
};

} // namespace engine
