/*
 * Plays clips on the object's audio source and recycles the object when the sound is over. Single
 * clips go through PlayOne, which starts OnPlayOneDone to wait for the clip's length; the timed
 * calls pair their start with EndForTime or EndRandomForTime. PlayLoop and PlayLoopSilentToNoise
 * set no end, so they run until Stop or Recycle is called. awake() has to cache the audio source
 * first, since nothing can be played without it.
 */
#include "framework/soundpool/audio_source_controller.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"

#include <algorithm>
#include <stdexcept>

namespace framework {

void AudioSourceController::awake() {
    RecycleObject::awake();
    audioSource = engine::Weak<engine::AudioSource>(gameObject().getComponent<engine::AudioSource>());
}

void AudioSourceController::start() {
    RecycleObject::start();
    // Only a root can be kept: keeping a child would carry off whatever it was spawned under.
    if (!gameObject().parent()) {
        engine().scenes().dontDestroyOnLoad(gameObject());
    }
}

// A source that plays on awake starts without any of the play methods, so its vibration is raised
// here.
void AudioSourceController::OnSpawn() {
    RecycleObject::OnSpawn();
    if (auto* source = audioSource.get(); source && source->clip() && source->playOnAwake()) {
        TryVibrate();
    }
}

// Writes only a log line, ending in LightImpact for Low, for instance; None writes nothing and a
// value outside the enum throws.
void AudioSourceController::TryVibrate() {
    const char* impact = nullptr;
    switch (eVibrateType) {
    case EVibrateType::None:
        return;
    case EVibrateType::Low:
        impact = " -> TryVibrate -> LightImpact";
        break;
    case EVibrateType::Medium:
        impact = " -> TryVibrate -> MediumImpact";
        break;
    case EVibrateType::High:
        impact = " -> TryVibrate -> HeavyImpact";
        break;
    default:
        throw std::out_of_range("eVibrateType");
    }
    engine::log::info("AudioSourceController " + gameObject().name() + impact);
}

// Needs a non-empty arrClips, which the callers check first, because the list size is the upper
// bound for the index.
const std::shared_ptr<engine::AudioClip>& AudioSourceController::RandomClip() {
    return arrClips[static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(arrClips.size())))];
}

void AudioSourceController::PlayOneShot() {
    auto* source = audioSource.get();
    if (arrClips.empty() || !source) {
        // Nothing to play: park at once rather than stay out for good.
        engine::log::error("AudioSourceController " + gameObject().name() + " has no clip to play");
        Recycle();
        return;
    }
    PlayOne(arrClips.front(), source->volume());
}

void AudioSourceController::PlayRandomOneTime() {
    auto* source = audioSource.get();
    if (!source) {
        return;
    }
    // With no clips listed, the clip set on the source itself is played.
    if (arrClips.empty()) {
        source->play();
        return;
    }
    PlayOne(arrClips.size() == 1 ? arrClips.front() : RandomClip(), source->volume());
}

void AudioSourceController::PlayOne(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    auto* source = audioSource.get();
    if (!source || !clip) {
        return;
    }
    // A reused copy may still be set to loop from an earlier PlayLoop.
    source->setLoop(false);
    source->setVolume(volume);
    source->playOneShot(clip);
    TryVibrate();
    OnPlayOneDone(clip->length()).forget();
}

engine::Task<void> AudioSourceController::OnPlayOneDone(double seconds) {
    co_await engine::delay(seconds, engine::TimeKind::Scaled, lifetimeToken());
    if (OnPlayOneTimeDone) {
        // Runs before Recycle, so the callback still finds the object in use.
        OnPlayOneTimeDone();
    }
    Recycle();
}

void AudioSourceController::PlayLoop(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    auto* source = audioSource.get();
    if (!source) {
        return;
    }
    source->setLoop(true);
    source->setClip(clip);
    source->setVolume(volume);
    source->play();
    TryVibrate();
}

void AudioSourceController::PlayForTime(float seconds) {
    auto* source = audioSource.get();
    if (!source) {
        return;
    }
    // Looping lets a short clip fill the requested time: a 2-second clip asked to play for 5
    // seconds is in its third pass when EndForTime fires.
    source->setLoop(true);
    if (arrClips.empty()) {
        source->play();
    } else {
        const auto& clip = arrClips.size() == 1 ? arrClips.front() : RandomClip();
        source->setClip(clip);
        source->play();
    }
    TryVibrate();
    EndForTime(seconds).forget();
}

engine::Task<void> AudioSourceController::EndForTime(double seconds) {
    co_await engine::delay(seconds, engine::TimeKind::Realtime, lifetimeToken());
    if (auto* source = audioSource.get()) {
        // Clears the loop set by PlayForTime before the copy is parked for reuse.
        source->setLoop(false);
    }
    Recycle();
}

void AudioSourceController::PlayAudioRandomForTime(float seconds) {
    if (arrClips.empty()) {
        return;
    }
    // Cancelling ends a loop left from an earlier call; the reset must come before the new token
    // is taken, or the new loop would start out cancelled.
    randomPlayForTimeRoutine.cancel();
    randomPlayForTimeRoutine.reset();
    RandomPlayForTime(seconds, randomPlayForTimeRoutine.token()).forget();
    EndRandomForTime(seconds).forget();
}

// Plays a random clip, waits for its length or the time left, whichever is shorter, and repeats.
// For 5 seconds of 2-second clips the waits are 2, 2 and 1.
engine::Task<void> AudioSourceController::RandomPlayForTime(double seconds, engine::CancellationToken token) {
    double remaining = seconds;
    while (remaining > 0.0) {
        const auto clip = RandomClip();
        if (auto* source = audioSource.get()) {
            source->playOneShot(clip);
        }
        const double wait = std::min(clip->length(), remaining);
        co_await engine::delay(wait, engine::TimeKind::Scaled, token);
        remaining -= wait;
        // A clip of zero length would never use up the remaining time, so the loop ends here.
        if (wait <= 0.0) {
            break;
        }
    }
}

engine::Task<void> AudioSourceController::EndRandomForTime(double seconds) {
    co_await engine::delay(seconds, engine::TimeKind::Realtime, lifetimeToken());
    // The loop waits in scaled time and this method in real time, so the loop can still be running
    // here when game time is slowed.
    randomPlayForTimeRoutine.cancel();
    Recycle();
}

void AudioSourceController::PlayLoopSilentToNoise(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                                  float seconds) {
    auto* source = audioSource.get();
    if (!source) {
        return;
    }
    source->setLoop(true);
    source->setClip(clip);
    // Silenced before play, so nothing is heard at the old volume before the tween's first step.
    source->setVolume(0.0f);
    source->play();
    TryVibrate();
    // The source may be destroyed while the tween runs, so the callbacks hold it weakly and test
    // it at each step.
    engine::Weak<engine::AudioSource> weak = audioSource;
    engine()
        .tweens()
        .fromTo(0.0f, volume, seconds,
                [weak](const float& v) {
                    if (auto* s = weak.get()) {
                        s->setVolume(v);
                    }
                })
        .setTarget([weak] { return static_cast<bool>(weak); });
}

// Without curve the sound stops and is recycled at once. With it the volume falls from its present
// value to 0 over 1 second, and only then do stop and recycle follow. With no source there is
// nothing to fade, so the object is recycled directly.
void AudioSourceController::Stop(bool curve) {
    auto* source = audioSource.get();
    if (!source) {
        Recycle();
        return;
    }
    if (!curve) {
        source->stop();
        Recycle();
        return;
    }
    engine::Weak<engine::AudioSource> weak = audioSource;
    // Source and controller are tested separately on completion, as either may be gone by then.
    engine::Weak<AudioSourceController> self(this);
    engine()
        .tweens()
        .fromTo(source->volume(), 0.0f, 1.0,
                [weak](const float& v) {
                    if (auto* s = weak.get()) {
                        s->setVolume(v);
                    }
                })
        .setTarget([weak] { return static_cast<bool>(weak); })
        .onComplete([weak, self] {
            if (auto* s = weak.get()) {
                s->stop();
            }
            if (auto* controller = self.get()) {
                controller->Recycle();
            }
        });
}

void AudioSourceController::GetTimeRecycle() {
    if (!arrClips.empty()) {
        // Half a second beyond the first clip: a clip of 2.0 seconds gives 2.5.
        timeAutoRecycle = static_cast<float>(arrClips.front()->length() + 0.5);
    }
}

} // namespace framework
