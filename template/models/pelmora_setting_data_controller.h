/*
 * Gives one place to read and change the sound, music, vibration and flash light settings, which
 * live in two shared data objects. It keeps no copies, so each getter reflects the current data.
 * Both pointers must be set, as the methods use them without a check.
 */
#pragma once

#include "framework/userdata/sound_setting.h"
#include "template/models/pelmora_user_setting_data.h"

#include <memory>

namespace apptemplate {

// The player's settings: sound and music from SoundSetting, vibration and flash light from the template's data.
// Changes stay in memory until the next save of all documents.
class PelmoraSettingDataController : public IPelmoraControllerData {
public:
    using Dependencies = framework::di::Deps<PelmoraUserSettingData, framework::SoundSetting>;

    PelmoraSettingDataController(std::shared_ptr<PelmoraUserSettingData> userSettingData,
                                 std::shared_ptr<framework::SoundSetting> soundSetting)
        : userSettingData(std::move(userSettingData)), soundSetting(std::move(soundSetting)) {}

    // On and off are derived from the volume, with no flag of their own, so moving a slider to 0
    // also reads as off.
    bool IsSoundOn() const { return soundSetting->SoundValue.value() > 0.0f; }
    bool IsMusicOn() const { return soundSetting->MusicValue.value() > 0.0f; }
    bool IsVibrationOn() const { return userSettingData->IsVibrationEnable; }
    bool IsFlashLightOn() const { return userSettingData->IsFlashLightEnable; }
    float MusicValue() const { return soundSetting->MusicValue.value(); }
    float SoundValue() const { return soundSetting->SoundValue.value(); }

    // Switching back on gives full volume, not the earlier one: 0.4 goes to 0, then to 1. The
    // music switch works the same way.
    void SetSoundOnOff() { soundSetting->SoundValue.setValue(IsSoundOn() ? 0.0f : 1.0f); }
    void SetMusicOnOff() { soundSetting->MusicValue.setValue(IsMusicOn() ? 0.0f : 1.0f); }
    void SetMusicValue(float value) { soundSetting->MusicValue.setValue(clamp01(value)); }
    void SetSoundValue(float value) { soundSetting->SoundValue.setValue(clamp01(value)); }
    void SetVibrationValue(bool value) { userSettingData->IsVibrationEnable = value; }
    void SetVibrationOnOff() { userSettingData->IsVibrationEnable = !userSettingData->IsVibrationEnable; }
    void SetFlashLightOnOff() { userSettingData->IsFlashLightEnable = !userSettingData->IsFlashLightEnable; }

    std::shared_ptr<PelmoraUserSettingData> userSettingData;
    std::shared_ptr<framework::SoundSetting> soundSetting;

private:
    // Keeps slider input within 0 to 1: 1.4 becomes 1 and -0.2 becomes 0.
    static float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
};
BOOST_DESCRIBE_STRUCT(PelmoraSettingDataController, (), (userSettingData, soundSetting))

} // namespace apptemplate
