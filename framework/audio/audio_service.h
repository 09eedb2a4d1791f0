/*
 * Declares the audio interface for callers and the service that implements it with pooled sources.
 * Effects and music are kept apart: effects are tracked by name in a map, music by one weak source
 * and a request counter. The private coroutines load clips and take sources, while the public
 * methods only start them or act on what is recorded. The container builds the service from its
 * dependency list, and Initialize then connects it to the user's sound settings.
 */
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/events/event.h"
#include "engine/tasks/task.h"
#include "framework/app/log_service.h"
#include "framework/assets/game_assets.h"
#include "framework/audio/sound_manager.h"
#include "framework/di/lifecycle.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/signals/signal_bus.h"
#include "framework/userdata/sound_setting.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace framework {

// Sound effects and music by asset key, on pooled sources.
class IAudioService {
public:
    virtual ~IAudioService() = default;
    // The second argument picks the overload: with a source the sound plays on that source, with a
    // flag or nothing it plays on one from the pool.
    virtual void PlaySound(const std::string& name, engine::AudioSource& sender) = 0;
    virtual void PlaySound(const std::string& name, bool isLoop = false, float volumeScale = 1.0f,
                           float fadeSeconds = 1.0f, bool isAverage = false) = 0;
    // For clips the caller already holds, so there is no load by key.
    virtual void PlayAudioClip(std::shared_ptr<engine::AudioClip> audioClip, bool isLoop = false,
                               float volumeScale = 1.0f, float fadeSeconds = 1.0f, bool isAverage = false) = 0;
    virtual void StopAllSound() = 0;
    virtual void StopAll() = 0;
    // Replaces the current music: whatever is playing or still loading is stopped first.
    virtual void PlayPlayList(const std::string& musicName, bool random = false, float volumeScale = 1.0f,
                              float fadeSeconds = 1.0f, bool persist = false) = 0;
    virtual void PlayPlayList(std::shared_ptr<engine::AudioClip> audioClip, bool random = false,
                              float volumeScale = 1.0f, float fadeSeconds = 1.0f, bool persist = false) = 0;
    virtual void StopPlayList() = 0;
    virtual void SetPlayListTime(float time) = 0;
    // Returns -1 when there is no music source.
    virtual float GetPlayListTime() = 0;
    virtual void SetPlayListPitch(float pitch) = 0;
    virtual void SetPlayListLoop(bool isLoop) = 0;
    virtual void PausePlayList() = 0;
    virtual void ResumePlayList() = 0;
    virtual bool IsPlayingPlayList() = 0;
    virtual void StopAllPlayList() = 0;
    virtual void PauseEverything() = 0;
    virtual void ResumeEverything() = 0;
};

// Implements three roles: the audio interface, start-up through Initialize, and clean-up through
// Dispose. The type list below names only IAudioService.
class AudioService : public IAudioService, public IInitializable, public di::IDisposable {
public:
    using Dependencies = di::Deps<SignalBus, SoundSetting, IGameAssets, ObjectPoolManager, ILogService, SoundManager>;
    using Interfaces = di::TypeList<IAudioService>;

    // Registration of the template and spawning from the pool both use this constant, so the two
    // keys cannot drift apart.
    static constexpr const char* AudioSourceKey = "AudioSource";
    // The most recently constructed service, for scene objects without injection.
    static inline AudioService* Instance = nullptr;

    // Takes the same types in the same order as the Dependencies list; change the two together.
    AudioService(std::shared_ptr<SignalBus> signalBus, std::shared_ptr<SoundSetting> soundSetting,
                 std::shared_ptr<IGameAssets> gameAssets, std::shared_ptr<ObjectPoolManager> objectPoolManager,
                 std::shared_ptr<ILogService> logService, std::shared_ptr<SoundManager> soundManager);
    // Clears Instance only if it still points at this object.
    ~AudioService() override;

    void PlaySound(const std::string& name, engine::AudioSource& sender) override;
    // The defaults must match those in IAudioService, since a call uses the defaults of the type
    // it is made through.
    void PlaySound(const std::string& name, bool isLoop = false, float volumeScale = 1.0f, float fadeSeconds = 1.0f,
                   bool isAverage = false) override;
    void PlayAudioClip(std::shared_ptr<engine::AudioClip> audioClip, bool isLoop = false, float volumeScale = 1.0f,
                       float fadeSeconds = 1.0f, bool isAverage = false) override;
    void StopAllSound() override;
    void StopAll() override;
    void PlayPlayList(const std::string& musicName, bool random = false, float volumeScale = 1.0f,
                      float fadeSeconds = 1.0f, bool persist = false) override;
    void PlayPlayList(std::shared_ptr<engine::AudioClip> audioClip, bool random = false, float volumeScale = 1.0f,
                      float fadeSeconds = 1.0f, bool persist = false) override;
    void StopPlayList() override;
    void SetPlayListTime(float time) override;
    float GetPlayListTime() override;
    void SetPlayListPitch(float pitch) override;
    void SetPlayListLoop(bool isLoop) override;
    void PausePlayList() override;
    void ResumePlayList() override;
    bool IsPlayingPlayList() override;
    void StopAllPlayList() override;
    void PauseEverything() override;
    void ResumeEverything() override;

    void Initialize() override;
    void Dispose() override;

    // Looks the name up, drops its record and returns the source to the pool; an unknown name does
    // nothing.
    void StopSound(const std::string& name);
    void StopAudioByName(const std::string& name);
    void StopNoneLoopingSound(const std::string& name);
    // Virtual, and the settings callbacks call it, so an override also sees volume changes that
    // come from the settings.
    virtual void SetSoundValue(float volume);
    virtual void SetMusicValue(float volume);

    // Null before any music has started, after StopPlayList, and once the source object has been
    // destroyed.
    engine::AudioSource* MusicAudioSource() const { return musicAudioSource.get(); }
    // The source recorded for a sound name, or null.
    engine::AudioSource* SourceOf(const std::string& name) const;

private:
    void SubscribeMasterAudio();
    // Hands out a source with no clip and volume 1, or throws if the spawned template has no audio
    // source.
    engine::Task<engine::AudioSource*> GetAudioSource();
    engine::Task<void> PlaySoundRoutine(std::string name, bool isLoop, float volumeScale, float fadeSeconds);
    // Strings and clips are passed by value to these coroutines, because the caller's arguments
    // may be gone when a routine resumes.
    engine::Task<void> PlayClipRoutine(std::shared_ptr<engine::AudioClip> clip, bool isLoop, float volumeScale,
                                       float fadeSeconds, std::string name);
    engine::Task<void> PlaySoundOnSource(std::string name, engine::Weak<engine::AudioSource> sender);
    engine::Task<void> PlayMusicRoutine(std::string musicName, std::shared_ptr<engine::AudioClip> clip,
                                        float volumeScale, float fadeSeconds, bool persist);
    engine::Task<std::shared_ptr<engine::AudioClip>> LoadClip(std::string name);
    // Does nothing when the source's object is not currently spawned.
    void ReturnToPool(engine::AudioSource& source);

    std::shared_ptr<SignalBus> signalBus;
    std::shared_ptr<SoundSetting> soundSetting;
    std::shared_ptr<IGameAssets> gameAssets;
    std::shared_ptr<ObjectPoolManager> objectPoolManager;
    std::shared_ptr<ILogService> logService;
    std::shared_ptr<SoundManager> soundManager;

    // One entry for each name: a loop stays until it is stopped, a one-shot until its clip has
    // ended. The references are weak, so an entry can outlive its source and must be tested before
    // use.
    std::map<std::string, engine::Weak<engine::AudioSource>> listSoundNameToSources;
    engine::Weak<engine::AudioSource> musicAudioSource;
    // Holds the two settings subscriptions. They are replaced on each user data load and dropped
    // by Dispose.
    std::vector<engine::Connection> compositeDisposable;
    // Counts music requests, so a slower earlier request cannot take over from a later one.
    int musicRequest = 0;
};

} // namespace framework
