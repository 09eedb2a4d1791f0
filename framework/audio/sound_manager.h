#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "framework/di/container.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace framework {

// The sound-manager facade the audio service plays through: global sound and music volumes (0 to 1), one-shots,
// looping sounds and looping music on given sources, pause and resume of everything it plays. A loop's volume
// is its volume scale times the global volume of its kind times its fade, which rises linearly from 0 to 1 over
// its fade-in time. Fades run on unscaled time, so music still comes up while a popup stops the game, and hold
// while everything is paused. A source that starts something new leaves whatever it played before.
class SoundManager {
public:
    using Dependencies = di::Deps<engine::Engine>;

    explicit SoundManager(std::shared_ptr<engine::Engine> engine);

    engine::Engine& Engine() const { return *engine_; }

    float GlobalSoundVolume() const { return soundVolume_; }
    float GlobalMusicVolume() const { return musicVolume_; }
    void SetGlobalSoundVolume(float volume);
    void SetGlobalMusicVolume(float volume);

    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource& source);
    void PlayLoopingSound(engine::AudioSource& source, float volumeScale, float fadeInSeconds);
    void PlayLoopingMusic(engine::AudioSource& source, float volumeScale, float fadeInSeconds, bool persist);
    void StopLoopingSound(engine::AudioSource& source);
    void StopLoopingMusic(engine::AudioSource& source);
    void StopAllLoopingSounds();
    void StopAllNonLoopingSounds();
    void PauseAll();
    void ResumeAll();

private:
    struct Playing {
        engine::Weak<engine::AudioSource> source;
        float volumeScale = 1.0f;
        float fadeSeconds = 0.0f;
        double faded = 0.0;
        float Fade() const;
    };
    void Apply();
    void Prune();
    void Forget(const engine::AudioSource& source);
    void AdvanceFades();

    std::shared_ptr<engine::Engine> engine_;
    engine::Connection fadeHook_;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool paused_ = false;
    std::vector<Playing> loops_;
    std::vector<Playing> music_;
    std::vector<Playing> oneShots_;
};

} // namespace framework
