/*
 * Applies the global sound and music volumes to playing sources, and stops, pauses or resumes them
 * in groups. Loops, music and one-shots each have a list of weak sources with a volume scale.
 * Prune removes entries whose source is gone and must run before a loop that dereferences them.
 */
#include "framework/audio/sound_manager.h"

#include <algorithm>

namespace framework {

void SoundManager::Prune() {
    auto gone = [](const Playing& p) { return !p.source; };
    std::erase_if(loops_, gone);
    std::erase_if(music_, gone);
    std::erase_if(oneShots_, gone);
}

void SoundManager::Apply() {
    Prune();
    for (auto& p : loops_) {
        // Works from the stored scale and not from the source's current volume, so changes do not
        // add up: scale 0.5 gives 0.4 at volume 0.8, then 0.2 at 0.4.
        p.source->setVolume(p.volumeScale * soundVolume_);
    }
    for (auto& p : music_) {
        p.source->setVolume(p.volumeScale * musicVolume_);
    }
}

void SoundManager::SetGlobalSoundVolume(float volume) {
    // Out-of-range input is cut to the nearest end, so 1.5 becomes 1.
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Apply();
}

void SoundManager::SetGlobalMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Apply();
}

void SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource& source) {
    Prune();
    // A one-shot takes the volume at its start; Apply does not visit it later.
    source.playOneShot(clip, soundVolume_);
    oneShots_.push_back({engine::Weak<engine::AudioSource>(source), 1.0f});
}

void SoundManager::PlayLoopingSound(engine::AudioSource& source, float volumeScale, float fadeInSeconds) {
    static_cast<void>(fadeInSeconds);
    source.setLoop(true);
    source.setVolume(volumeScale * soundVolume_);
    source.play();
    loops_.push_back({engine::Weak<engine::AudioSource>(source), volumeScale});
}

void SoundManager::PlayLoopingMusic(engine::AudioSource& source, float volumeScale, float fadeInSeconds, bool persist) {
    static_cast<void>(fadeInSeconds);
    static_cast<void>(persist);
    source.setLoop(true);
    source.setVolume(volumeScale * musicVolume_);
    source.play();
    music_.push_back({engine::Weak<engine::AudioSource>(source), volumeScale});
}

void SoundManager::StopLoopingSound(engine::AudioSource& source) {
    // Matches by address, and forgets the source before its owner can reuse it.
    std::erase_if(loops_, [&](const Playing& p) { return p.source.get() == &source; });
    source.stop();
}

void SoundManager::StopLoopingMusic(engine::AudioSource& source) {
    std::erase_if(music_, [&](const Playing& p) { return p.source.get() == &source; });
    source.stop();
}

void SoundManager::StopAllLoopingSounds() {
    Prune();
    for (auto& p : loops_) {
        p.source->stop();
    }
    loops_.clear();
}

void SoundManager::StopAllNonLoopingSounds() {
    Prune();
    for (auto& p : oneShots_) {
        p.source->stop();
    }
    oneShots_.clear();
}

void SoundManager::PauseAll() {
    Prune();
    // One-shots are not in this pair of lists, so they are not paused here.
    for (auto* list : {&loops_, &music_}) {
        for (auto& p : *list) {
            p.source->pause();
        }
    }
}

void SoundManager::ResumeAll() {
    Prune();
    for (auto* list : {&loops_, &music_}) {
        for (auto& p : *list) {
            p.source->unPause();
        }
    }
}

} // namespace framework
