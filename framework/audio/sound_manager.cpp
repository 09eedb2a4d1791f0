#include "framework/audio/sound_manager.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace framework {

SoundManager::SoundManager(std::shared_ptr<engine::Engine> engine) : engine_(std::move(engine)) {
    fadeHook_ = engine_->addPhaseHook(engine::FramePhase::Update, [this] { AdvanceFades(); });
}

float SoundManager::Playing::Fade() const {
    return fadeSeconds > 0.0f ? static_cast<float>(std::min(1.0, faded / fadeSeconds)) : 1.0f;
}

void SoundManager::AdvanceFades() {
    if (paused_) {
        return;
    }
    bool fading = false;
    for (auto* list : {&loops_, &music_}) {
        for (auto& p : *list) {
            if (p.Fade() < 1.0f) {
                p.faded += engine_->time().unscaledDeltaTime;
                fading = true;
            }
        }
    }
    if (fading) {
        Apply();
    }
}

// A pooled source may come back for another sound while we still list it under the old one.
void SoundManager::Forget(const engine::AudioSource& source) {
    auto same = [&](const Playing& p) { return p.source.get() == &source; };
    std::erase_if(loops_, same);
    std::erase_if(music_, same);
    std::erase_if(oneShots_, same);
}

void SoundManager::Prune() {
    auto gone = [](const Playing& p) { return !p.source; };
    std::erase_if(loops_, gone);
    std::erase_if(music_, gone);
    std::erase_if(oneShots_, gone);
}

void SoundManager::Apply() {
    Prune();
    for (auto& p : loops_) {
        p.source->setVolume(p.volumeScale * soundVolume_ * p.Fade());
    }
    for (auto& p : music_) {
        p.source->setVolume(p.volumeScale * musicVolume_ * p.Fade());
    }
}

void SoundManager::SetGlobalSoundVolume(float volume) {
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Apply();
}

void SoundManager::SetGlobalMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Apply();
}

void SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource& source) {
    Prune();
    Forget(source);
    source.playOneShot(clip, soundVolume_);
    oneShots_.push_back({engine::Weak<engine::AudioSource>(source)});
}

void SoundManager::PlayLoopingSound(engine::AudioSource& source, float volumeScale, float fadeInSeconds) {
    Forget(source);
    loops_.push_back({engine::Weak<engine::AudioSource>(source), volumeScale, fadeInSeconds});
    source.setLoop(true);
    source.setVolume(volumeScale * soundVolume_ * loops_.back().Fade());
    source.play();
}

void SoundManager::PlayLoopingMusic(engine::AudioSource& source, float volumeScale, float fadeInSeconds, bool persist) {
    // Our music lives on pooled sources that the audio service keeps across scene loads anyway.
    static_cast<void>(persist);
    Forget(source);
    music_.push_back({engine::Weak<engine::AudioSource>(source), volumeScale, fadeInSeconds});
    source.setLoop(true);
    source.setVolume(volumeScale * musicVolume_ * music_.back().Fade());
    source.play();
}

void SoundManager::StopLoopingSound(engine::AudioSource& source) {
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
    paused_ = true;
    for (auto* list : {&loops_, &music_}) {
        for (auto& p : *list) {
            p.source->pause();
        }
    }
}

void SoundManager::ResumeAll() {
    Prune();
    paused_ = false;
    for (auto* list : {&loops_, &music_}) {
        for (auto& p : *list) {
            p.source->unPause();
        }
    }
}

} // namespace framework
