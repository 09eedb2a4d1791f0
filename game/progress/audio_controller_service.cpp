/*
 * Turns linear volumes into decibels and writes them to the music and sound mixers. Initialize
 * subscribes and then applies the saved volumes; later changes arrive as signals that carry the
 * new value, so the settings are not read again.
 */
#include "game/progress/audio_controller_service.h"

#include "engine/log/log.h"
#include "framework/soundpool/audio_pool.h"

#include <algorithm>
#include <cmath>

namespace game {

float AudioControllerService::ToDecibels(float volume) {
    // The negated comparison also catches NaN, which would pass a plain "volume <= 0" test and
    // reach the logarithm.
    if (!(volume > 0.0f)) {
        return engine::AudioMixer::kSilentDecibels;
    }
    // 1.0 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    return std::max(20.0f * std::log10(volume), engine::AudioMixer::kSilentDecibels);
}

// Null without a runtime or engine; SetVolume then does nothing.
std::shared_ptr<engine::AudioMixer> AudioControllerService::MusicMixer() const {
    return runtime_ && runtime_->engine ? framework::AudioPool::Instant(*runtime_->engine).bgmMixer : nullptr;
}

std::shared_ptr<engine::AudioMixer> AudioControllerService::SoundMixer() const {
    return runtime_ && runtime_->engine ? framework::AudioPool::Instant(*runtime_->engine).soundMixer : nullptr;
}

void AudioControllerService::SetVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float volume) {
    if (mixer) {
        mixer->setFloat(VolumeParameter, ToDecibels(volume));
    }
}

void AudioControllerService::Initialize() {
    engine::log::info("AudioControllerService initialized");
    signalBus_->Subscribe<&AudioControllerService::OnChangeVolumeSignal>(this);
    SetVolume(MusicMixer(), localData_->MusicVolume());
    SetVolume(SoundMixer(), localData_->SoundVolume());
}

void AudioControllerService::OnChangeVolumeSignal(const OnChangeVolume& signal) {
    if (signal.Type == SoundType::Music) {
        SetVolume(MusicMixer(), signal.Value);
    } else if (signal.Type == SoundType::Sound) {
        SetVolume(SoundMixer(), signal.Value);
    }
}

} // namespace game
