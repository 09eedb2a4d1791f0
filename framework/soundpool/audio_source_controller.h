/*
 * Declares a pooled sound player: a component that keeps a sound's clips and vibration strength
 * beside an audio source, with calls to play, loop, time or stop it. Spawning and recycling come
 * from RecycleObject. FillAudioPool sets the clips and the vibration type on each template it
 * builds.
 */
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/tasks/cancellation.h"
#include "framework/soundpool/recycle_object.h"

#include <functional>
#include <memory>
#include <vector>

namespace framework {

// The numbers are part of the data format: readSounds casts a JSON "vibrate" of 0 to 3 to this
// type and checks it against High, so High must stay the largest.
enum class EVibrateType { None = 0, Low = 1, Medium = 2, High = 3 };

// A recyclable audio source with play modes; it parks itself when its sound is over.
class AudioSourceController : public engine::CloneableComponent<AudioSourceController, RecycleObject> {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> arrClips;
    EVibrateType eVibrateType = EVibrateType::None;
    std::function<void()> OnPlayOneTimeDone;

    void OnSpawn() override;

    void PlayOneShot();
    void PlayRandomOneTime();
    void PlayOne(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void PlayLoop(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void PlayForTime(float seconds);
    void PlayAudioRandomForTime(float seconds);
    void PlayLoopSilentToNoise(const std::shared_ptr<engine::AudioClip>& clip, float volume, float seconds);
    void Stop(bool curve = false);
    void GetTimeRecycle();
    // Callers must allow for null, because audioSource is only a weak handle.
    engine::AudioSource* AudioSource() const { return audioSource.get(); }

    // Throws std::out_of_range for a type outside None to High.
    void TryVibrate();

protected:
    void awake() override;
    void start() override;

private:
    engine::Task<void> OnPlayOneDone(double seconds);
    engine::Task<void> EndForTime(double seconds);
    engine::Task<void> RandomPlayForTime(double seconds, engine::CancellationToken token);
    engine::Task<void> EndRandomForTime(double seconds);
    const std::shared_ptr<engine::AudioClip>& RandomClip();

    engine::Weak<engine::AudioSource> audioSource;
    engine::CancellationSource randomPlayForTimeRoutine;
};

} // namespace framework
