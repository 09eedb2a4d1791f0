#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSystem;

// Plays a clip on its object. Playback follows unscaled frame time times the pitch; the global audio pause
// and pause() hold it. A source that is not looping stops at the end of its clip. Disabling it stops it.
class AudioSource : public CloneableComponent<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings, never the playback.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    // Plays the clip each time the source becomes enabled and active.
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    // The mixer group it plays through, by name ("" for none).
    const std::string& outputGroup() const { return outputGroup_; }
    void setOutputGroup(std::string group) { outputGroup_ = std::move(group); }

    void play();
    // Plays the clip once beside the source's own clip, with the volume scaled.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void pause();
    void unPause();
    void stop();

    // The source's own clip is playing (paused counts as not playing).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    void setTime(double seconds);
    std::size_t oneShotsPlaying() const { return oneShots_.size(); }

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double remaining;
    };
    AudioSystem& system();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    std::string outputGroup_;

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    std::vector<OneShot> oneShots_;
    Weak<AudioSystem> system_;
};

} // namespace engine
