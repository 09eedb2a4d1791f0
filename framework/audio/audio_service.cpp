/*
 * Plays sound effects and music by loading a clip, taking a source from the object pool and
 * handing both to the sound manager, then returning the source when playback ends or is stopped.
 * The public play calls start detached coroutines, so they can return before anything is heard.
 * Named effects are recorded in listSoundNameToSources, which the stop calls search. Music uses
 * one weak source, and a request counter drops loads that have been overtaken. Initialize must run
 * before the user's volume settings can arrive through UserDataLoadedSignal.
 */
#include "framework/audio/audio_service.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "framework/userdata/user_data_signals.h"

#include <fmt/format.h>
#include <stdexcept>

namespace framework {

using engine::AudioClip;
using engine::AudioSource;

AudioService::AudioService(std::shared_ptr<SignalBus> signalBus, std::shared_ptr<SoundSetting> soundSetting,
                           std::shared_ptr<IGameAssets> gameAssets,
                           std::shared_ptr<ObjectPoolManager> objectPoolManager,
                           std::shared_ptr<ILogService> logService, std::shared_ptr<SoundManager> soundManager)
    : signalBus(std::move(signalBus)), soundSetting(std::move(soundSetting)), gameAssets(std::move(gameAssets)),
      objectPoolManager(std::move(objectPoolManager)), logService(std::move(logService)),
      soundManager(std::move(soundManager)) {
    Instance = this;
}

AudioService::~AudioService() {
    // Only the service that is still registered clears the pointer. If B was built after A,
    // destroying A leaves Instance pointing at B.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Null has two causes: no record under the name, or a record whose source has since been
// destroyed.
AudioSource* AudioService::SourceOf(const std::string& name) const {
    auto it = listSoundNameToSources.find(name);
    return it == listSoundNameToSources.end() ? nullptr : it->second.get();
}

// The name is a copy because it is needed again after the wait, for the error text. A load without
// a clip throws, so the awaiting routine stops before it takes a source from the pool.
engine::Task<std::shared_ptr<AudioClip>> AudioService::LoadClip(std::string name) {
    auto handle = gameAssets->LoadAssetAsync<AudioClip>(name, true, "");
    co_await handle;
    auto clip = handle.result();
    if (!clip) {
        throw std::runtime_error(fmt::format("The audio clip '{0}' could not be loaded", name));
    }
    co_return clip;
}

engine::Task<AudioSource*> AudioService::GetAudioSource() {
    AudioSource* source = co_await objectPoolManager->Spawn<AudioSource>(AudioSourceKey);
    if (!source) {
        throw std::runtime_error(fmt::format("The template '{0}' has no audio source", AudioSourceKey));
    }
    // A pooled source can still carry the clip and the volume of its last use. One-shots never set
    // the source's own volume, so a quiet loop's leftover value would otherwise stay on it.
    source->setClip(nullptr);
    source->setVolume(1.0f);
    co_return source;
}

void AudioService::ReturnToPool(AudioSource& source) {
    // A source can get here twice: StopAllSound returns a one-shot's source, and the one-shot's
    // own routine tries again when its delay ends. The check skips the second recycle if the
    // object is no longer spawned.
    if (objectPoolManager->IsSpawned(source.gameObject())) {
        objectPoolManager->Recycle(source.gameObject());
    }
}

void AudioService::PlaySound(const std::string& name, AudioSource& sender) {
    // The sender belongs to the caller and may be destroyed while the clip loads, so the coroutine
    // gets a weak reference and not the raw one.
    PlaySoundOnSource(name, engine::Weak<AudioSource>(sender)).forget();
}

engine::Task<void> AudioService::PlaySoundOnSource(std::string name, engine::Weak<AudioSource> sender) {
    auto clip = co_await LoadClip(name);
    // If the sender has gone, nothing plays. The source did not come from the pool here, so it is
    // neither recorded nor recycled.
    if (AudioSource* source = sender.get()) {
        soundManager->PlaySound(clip, *source);
    }
}

void AudioService::PlaySound(const std::string& name, bool isLoop, float volumeScale, float fadeSeconds,
                             bool isAverage) {
    static_cast<void>(isAverage);
    PlaySoundRoutine(name, isLoop, volumeScale, fadeSeconds).forget();
}

engine::Task<void> AudioService::PlaySoundRoutine(std::string name, bool isLoop, float volumeScale, float fadeSeconds) {
    auto clip = co_await LoadClip(name);
    // The name can be moved now because LoadClip had its own copy and nothing below reads it.
    co_await PlayClipRoutine(std::move(clip), isLoop, volumeScale, fadeSeconds, std::move(name));
}

void AudioService::PlayAudioClip(std::shared_ptr<AudioClip> audioClip, bool isLoop, float volumeScale,
                                 float fadeSeconds, bool isAverage) {
    static_cast<void>(isAverage);
    // A null clip is ignored without a log entry. The empty name passed below means no record is
    // made, so stopping by name cannot find this clip.
    if (!audioClip) {
        return;
    }
    PlayClipRoutine(std::move(audioClip), isLoop, volumeScale, fadeSeconds, {}).forget();
}

// An empty name plays without a record (clips the caller already has).
engine::Task<void> AudioService::PlayClipRoutine(std::shared_ptr<AudioClip> clip, bool isLoop, float volumeScale,
                                                 float fadeSeconds, std::string name) {
    AudioSource* taken = co_await GetAudioSource();
    // Weak because the object can be destroyed during the delay further down. The raw pointer is
    // used only before that wait.
    engine::Weak<AudioSource> source(taken);
    const bool named = !name.empty();
    if (isLoop) {
        // This runs after the source has arrived, and nothing is awaited between here and the
        // record below, so a second request for the same loop finds the first one's entry. Any
        // record under the name counts, also that of a one-shot still playing. The source already
        // taken goes back.
        if (named && listSoundNameToSources.contains(name)) {
            logService->Warning("You already played  looping - " + name + "!!!!, do you want to play it again?");
            ReturnToPool(*taken);
            co_return;
        }
        // PlayLoopingSound starts the source without being given a clip, so the clip must be set
        // first.
        taken->setClip(clip);
        soundManager->PlayLoopingSound(*taken, volumeScale, fadeSeconds);
        if (named) {
            listSoundNameToSources[name] = source;
        }
        // A loop keeps its source; it returns to the pool through a later stop call.
        co_return;
    }
    soundManager->PlaySound(clip, *taken);
    // The first one-shot under a name keeps the record. If the same sound starts again while it
    // plays, the second runs unrecorded and still returns its own source below.
    if (named && !listSoundNameToSources.contains(name)) {
        listSoundNameToSources[name] = source;
    }
    co_await engine::delay(clip->length());
    if (AudioSource* still = source.get()) {
        ReturnToPool(*still);
    }
    // Only our own entry: a loop recorded under the same name must stay reachable.
    if (named) {
        if (auto it = listSoundNameToSources.find(name); it != listSoundNameToSources.end() && it->second == source) {
            listSoundNameToSources.erase(it);
        }
    }
}

void AudioService::StopSound(const std::string& name) {
    auto it = listSoundNameToSources.find(name);
    if (it == listSoundNameToSources.end()) {
        return;
    }
    // Copied out first, because the erase destroys the entry that the iterator points to.
    engine::Weak<AudioSource> source = it->second;
    listSoundNameToSources.erase(it);
    if (AudioSource* playing = source.get()) {
        // Also takes the source off the manager's loop list, so later volume changes do not reach
        // it once it is back in the pool.
        soundManager->StopLoopingSound(*playing);
        ReturnToPool(*playing);
    }
}

// An unknown name is logged here, whereas StopSound passes over it silently.
void AudioService::StopAudioByName(const std::string& name) {
    auto it = listSoundNameToSources.find(name);
    if (it == listSoundNameToSources.end()) {
        logService->Warning("You didn't play looping - " + name + "!!!!, do you want to stop it?");
        return;
    }
    engine::Weak<AudioSource> source = it->second;
    listSoundNameToSources.erase(it);
    if (AudioSource* playing = source.get()) {
        playing->stop();
        ReturnToPool(*playing);
    }
}

// Leaves the record and the source in place: for a one-shot, PlayClipRoutine removes both when its
// delay ends.
void AudioService::StopNoneLoopingSound(const std::string& name) {
    if (AudioSource* source = SourceOf(name)) {
        source->stop();
    }
}

void AudioService::StopAllSound() {
    soundManager->StopAllLoopingSounds();
    soundManager->StopAllNonLoopingSounds();
    // Sources are stopped before they are recycled. ReturnToPool does not touch this map, so the
    // loop can run over it, and the clear afterwards drops all records at once.
    for (auto& [name, source] : listSoundNameToSources) {
        if (AudioSource* s = source.get()) {
            ReturnToPool(*s);
        }
    }
    listSoundNameToSources.clear();
}

void AudioService::StopAll() {
    // Covers effects only; music has its own source and needs the second call.
    StopAllSound();
    StopPlayList();
}

void AudioService::PlayPlayList(const std::string& musicName, bool random, float volumeScale, float fadeSeconds,
                                bool persist) {
    static_cast<void>(random);
    StopPlayList();
    PlayMusicRoutine(musicName, nullptr, volumeScale, fadeSeconds, persist).forget();
}

void AudioService::PlayPlayList(std::shared_ptr<AudioClip> audioClip, bool random, float volumeScale, float fadeSeconds,
                                bool persist) {
    static_cast<void>(random);
    StopPlayList();
    // With a null clip the call only stops the current music.
    if (audioClip) {
        PlayMusicRoutine({}, std::move(audioClip), volumeScale, fadeSeconds, persist).forget();
    }
}

engine::Task<void> AudioService::PlayMusicRoutine(std::string musicName, std::shared_ptr<AudioClip> clip,
                                                  float volumeScale, float fadeSeconds, bool persist) {
    // Each request takes the next number. If a load holds 4 and a new play call comes,
    // StopPlayList makes it 5 and the new routine 6; the old one then sees 6 and gives up.
    const int request = ++musicRequest;
    if (!clip) {
        clip = co_await LoadClip(musicName);
    }
    AudioSource* source = co_await GetAudioSource();
    // Checked after the last wait, since a newer request or a stop can run during either one. The
    // late source goes back unused.
    if (request != musicRequest) {
        ReturnToPool(*source);
        co_return;
    }
    musicAudioSource = engine::Weak<AudioSource>(source);
    source->setClip(clip);
    soundManager->PlayLoopingMusic(*source, volumeScale, fadeSeconds, persist);
}

void AudioService::StopPlayList() {
    // Counts up even when no music is playing, so a track that is still loading will not start
    // after the stop.
    ++musicRequest;
    AudioSource* music = musicAudioSource.get();
    if (!music) {
        musicAudioSource.reset();
        return;
    }
    soundManager->StopLoopingMusic(*music);
    // Frees the clip reference before the source goes back to the pool.
    music->setClip(nullptr);
    ReturnToPool(*music);
    musicAudioSource.reset();
}

void AudioService::SetPlayListTime(float time) {
    if (AudioSource* music = musicAudioSource.get()) {
        music->setTime(time);
    }
}

float AudioService::GetPlayListTime() {
    AudioSource* music = musicAudioSource.get();
    // Zero is a valid position, so -1 stands for no music.
    return music ? static_cast<float>(music->time()) : -1.0f;
}

void AudioService::SetPlayListPitch(float pitch) {
    if (AudioSource* music = musicAudioSource.get()) {
        music->setPitch(pitch);
    }
}

void AudioService::SetPlayListLoop(bool isLoop) {
    if (AudioSource* music = musicAudioSource.get()) {
        music->setLoop(isLoop);
    }
}

void AudioService::PausePlayList() {
    if (AudioSource* music = musicAudioSource.get()) {
        music->pause();
    }
}

void AudioService::ResumePlayList() {
    if (AudioSource* music = musicAudioSource.get()) {
        // A paused track goes on from where it was; one that is not paused is started with play.
        if (music->isPaused()) {
            music->unPause();
        } else {
            music->play();
        }
    }
}

bool AudioService::IsPlayingPlayList() {
    AudioSource* music = musicAudioSource.get();
    return music && music->isPlaying();
}

// There is a single music source, so stopping all music is the same as stopping the current one.
void AudioService::StopAllPlayList() {
    StopPlayList();
}

// PauseAll covers loops and music only; the flag on the audio system is set on top of that.
// ResumeEverything undoes the two steps in reverse order.
void AudioService::PauseEverything() {
    soundManager->PauseAll();
    engine::AudioSystem::of(soundManager->Engine()).setPaused(true);
}

void AudioService::ResumeEverything() {
    engine::AudioSystem::of(soundManager->Engine()).setPaused(false);
    soundManager->ResumeAll();
}

void AudioService::Initialize() {
    signalBus->Subscribe<UserDataLoadedSignal, &AudioService::SubscribeMasterAudio>(this);
}

void AudioService::SubscribeMasterAudio() {
    // Emptying the list first leaves one pair of connections however often user data is loaded.
    compositeDisposable.clear();
    compositeDisposable.push_back(soundSetting->MusicValue.subscribe([this](float v) { SetMusicValue(v); }));
    compositeDisposable.push_back(soundSetting->SoundValue.subscribe([this](float v) { SetSoundValue(v); }));
    // Sends the current values at once, so the stored volumes apply without waiting for a change.
    soundManager->SetGlobalMusicVolume(soundSetting->MusicValue.value());
    soundManager->SetGlobalSoundVolume(soundSetting->SoundValue.value());
}

void AudioService::Dispose() {
    // Both callbacks capture this, so their connections must not outlast the service.
    compositeDisposable.clear();
}

void AudioService::SetSoundValue(float volume) {
    soundManager->SetGlobalSoundVolume(volume);
}

void AudioService::SetMusicValue(float volume) {
    soundManager->SetGlobalMusicVolume(volume);
}

} // namespace framework
