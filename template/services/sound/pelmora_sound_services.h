/*
 * The win, lose and click helpers go through PlaySound with its default arguments, so they do not
 * loop, keep the volume scale at 1 and ask for no vibration preset. The vibration service is
 * handed over by Inject and not by a constructor, so its pointer is null until that call.
 */
#pragma once

#include "template/services/vibration/vibration_service.h"

#include <memory>
#include <string>

namespace apptemplate {

// Sounds and music through the audio service's single instance; a sound may come with a vibration.
class PelmoraSoundServices {
public:
    static constexpr const char* KeySoundWin = "victory";
    static constexpr const char* KeySoundLose = "lose";
    static constexpr const char* KeySoundClick = "click_button";

    // Shares ownership of the service; a later call replaces the one held before.
    void Inject(std::shared_ptr<IVibrationService> vibrationService) {
        vibrationService_ = std::move(vibrationService);
    }

    void PlaySound(const std::string& key, bool isLoop = false, float volumeScale = 1.0f, float fadeSeconds = 1.0f,
                   bool isAverage = false, VibrationPresetType vibrationPresetType = VibrationPresetType::None);
    void PlaySoundWin() { PlaySound(KeySoundWin); }
    void PlaySoundLose() { PlaySound(KeySoundLose); }
    void PlaySoundClick() { PlaySound(KeySoundClick); }
    void StopSound(const std::string& key);
    void PlayMusic(const std::string& playList);

    std::string CurrentPlayList;

private:
    std::shared_ptr<IVibrationService> vibrationService_;
};

} // namespace apptemplate
