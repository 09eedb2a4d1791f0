/*
 * Keeps each source's playback state and clock, and tells the system's output when sound starts or
 * stops. play() and playOneShot() notify the output at once. After that, update() runs the clock
 * and drops finished one-shots by its own count, without asking the output for a position.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : CloneableComponent<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_),
      loop_(other.loop_), playOnAwake_(other.playOnAwake_), outputGroup_(other.outputGroup_) {}

AudioSystem& AudioSource::system() {
    if (AudioSystem* cached = system_.get()) {
        return *cached;
    }
    // Only this fills the cache, so stop() has no system to notify on a source that never got
    // here.
    AudioSystem& found = AudioSystem::of(engine());
    system_ = Weak<AudioSystem>(found);
    return found;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    time_ = 0.0;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) {
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    system().output().started(*this, *clip_);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) {
        return;
    }
    system().output().startedOneShot(*this, *clip, volumeScale);
    // The clip moves into the list here, so its length must then be read through the stored entry.
    oneShots_.push_back({std::move(clip), 0.0});
    oneShots_.back().remaining = oneShots_.back().clip->length();
}

void AudioSource::pause() {
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::stop() {
    // Read before the state is cleared below, so the output hears of a stop only if something was
    // playing.
    const bool wasPlaying = playing_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    oneShots_.clear();
    // Never makes the audio system here: this also runs while the engine tears its objects down.
    if (AudioSystem* audio = system_.get(); wasPlaying && audio) {
        audio->output().stopped(*this);
    }
}

void AudioSource::setTime(double seconds) {
    const double length = clip_ ? clip_->length() : 0.0;
    time_ = std::clamp(seconds, 0.0, length);
}

void AudioSource::onEnable() {
    if (playOnAwake_) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::update() {
    if (system().paused() || paused_) {
        return;
    }
    // A negative pitch also runs the clock forwards: -2 is as fast as 2.
    const double advance = engine().time().unscaledDeltaTime * std::fabs(pitch_);
    for (auto& shot : oneShots_) {
        shot.remaining -= advance;
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0; });
    if (!playing_ || !clip_) {
        return;
    }
    time_ += advance;
    const double length = clip_->length();
    if (time_ < length) {
        return;
    }
    // fmod keeps the overshoot, even after a step longer than the clip: 4.5 s in a 2 s clip goes
    // on at 0.5 s. A zero length must not reach it, as the result would be NaN.
    if (loop_ && length > 0.0) {
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0;
    }
}

} // namespace engine
