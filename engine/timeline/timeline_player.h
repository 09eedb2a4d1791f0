#pragma once

#include "engine/events/event.h"

#include <memory>
#include <string>

namespace engine {

// A cut-scene's or a transition's timeline: how long it runs.
struct TimelineAsset {
    std::string name;
    double duration = 0.0; // seconds
};

enum class TimelineUpdateMode { GameTime, UnscaledGameTime };
enum class TimelinePlayState { Stopped, Playing, Paused };

// Plays a timeline asset by an explicit time step. It stops by itself when its time reaches the duration; a stop,
// by itself or asked for, raises `stopped` exactly once per play. Handlers may play it again from inside.
class TimelinePlayer {
public:
    void setAsset(std::shared_ptr<const TimelineAsset> asset) { asset_ = std::move(asset); }
    const TimelineAsset* asset() const { return asset_.get(); }
    bool hasAsset() const { return asset_ != nullptr; }
    double duration() const { return asset_ ? asset_->duration : 0.0; }
    double time() const { return time_; }
    TimelinePlayState state() const { return state_; }
    bool isPlaying() const { return state_ == TimelinePlayState::Playing; }

    // From the start when stopped, from where it was when paused; without an asset nothing happens.
    void play();
    void pause();
    // Back to the start; raises `stopped` when it was playing or paused.
    void stop();
    void advance(double deltaTime);

    Event<TimelinePlayer&> played;
    Event<TimelinePlayer&> paused;
    Event<TimelinePlayer&> stopped;

private:
    std::shared_ptr<const TimelineAsset> asset_;
    double time_ = 0.0;
    TimelinePlayState state_ = TimelinePlayState::Stopped;
};

} // namespace engine
