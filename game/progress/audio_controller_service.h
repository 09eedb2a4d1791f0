#pragma once

#include "engine/audio/audio_mixer.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/ui_runtime.h"
#include "game/progress/local_data_handle_service.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

// Drives the shared sound pool's music and sound mixers ("Volume", in decibels) from the saved volumes, at start
// and on every volume change.
class AudioControllerService : public framework::IInitializable {
public:
    static constexpr const char* VolumeParameter = "Volume";

    using Dependencies = framework::di::Deps<framework::SignalBus, LocalDataHandleService, framework::UIRuntime>;

    AudioControllerService(std::shared_ptr<framework::SignalBus> signalBus,
                           std::shared_ptr<LocalDataHandleService> localData,
                           std::shared_ptr<framework::UIRuntime> runtime)
        : signalBus_(std::move(signalBus)), localData_(std::move(localData)), runtime_(std::move(runtime)) {}

    void Initialize() override;

    // 20·log10 of the linear volume; 0 (and anything below the mixer's floor) is the mixer's silence.
    static float ToDecibels(float volume);

private:
    void OnChangeVolumeSignal(const OnChangeVolume& signal);
    static void SetVolume(const std::shared_ptr<engine::AudioMixer>& mixer, float volume);
    std::shared_ptr<engine::AudioMixer> MusicMixer() const;
    std::shared_ptr<engine::AudioMixer> SoundMixer() const;

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::UIRuntime> runtime_;
};

} // namespace game
