#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/weak.h"
#include "framework/di/container.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace framework {

// The sound-manager facade the audio service plays through: global sound and music volumes (0 to 1), one-shots,
// looping sounds and looping music on given sources, pause and resume of everything it plays. A source's
// volume is its volume scale times the global volume of its kind. Fades are not modelled: a sound starts at
// its full volume.
class SoundManager {
public:
    using Dependencies = di::Deps<engine::Engine>;

    explicit SoundManager(std::shared_ptr<engine::Engine> engine) : engine_(std::move(engine)) {}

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
    };
    void Apply();
    void Prune();

    std::shared_ptr<engine::Engine> engine_;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::vector<Playing> loops_;
    std::vector<Playing> music_;
    std::vector<Playing> oneShots_;
};

} // namespace framework
