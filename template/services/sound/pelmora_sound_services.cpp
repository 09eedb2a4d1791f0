/*
 * Passes sound and music requests to the current AudioService instance and drops them while there
 * is none. PlaySound also triggers a vibration when a vibration service is set.
 */
#include "template/services/sound/pelmora_sound_services.h"

#include "framework/audio/audio_service.h"

namespace apptemplate {

void PelmoraSoundServices::PlaySound(const std::string& key, bool isLoop, float volumeScale, float fadeSeconds,
                                     bool isAverage, VibrationPresetType vibrationPresetType) {
    // Vibration does not depend on audio: it is requested even when no AudioService instance
    // exists.
    if (vibrationService_) {
        vibrationService_->PlayPresetType(vibrationPresetType);
    }
    if (auto* audio = framework::AudioService::Instance) {
        audio->PlaySound(key, isLoop, volumeScale, fadeSeconds, isAverage);
    }
}

void PelmoraSoundServices::StopSound(const std::string& key) {
    if (auto* audio = framework::AudioService::Instance) {
        audio->StopSound(key);
    }
}

void PelmoraSoundServices::PlayMusic(const std::string& playList) {
    if (auto* audio = framework::AudioService::Instance) {
        audio->PlayPlayList(playList, false, 1.0f, 1.0f, false);
    }
    // Recorded even when no audio service was there to play it.
    CurrentPlayList = playList;
}

} // namespace apptemplate
