/*
 * Forwards vibration requests to the haptics library while the player's setting allows them. The
 * setting is read on every call, so a change takes effect with the next request, and a refused
 * request is dropped silently.
 */
#include "template/services/vibration/vibration_service.h"

#include <stdexcept>

namespace apptemplate {

// The library must not be null, as it is queried during construction.
PelmoraVibrationService::PelmoraVibrationService(std::shared_ptr<PelmoraSettingDataController> settings,
                                                 std::shared_ptr<IHapticsLibrary> haptics)
    : settings_(std::move(settings)), haptics_(std::move(haptics)), hapticsSupported(haptics_->IsSupported()) {
    static_cast<void>(hapticsSupported);
}

void PelmoraVibrationService::PlayPresetType(VibrationPresetType vibrationPresetType) {
    if (!settings_->IsVibrationOn()) {
        return;
    }
    const auto value = static_cast<std::int32_t>(vibrationPresetType);
    // Accepts exactly the enum's values: -1 and 8 pass, -2 and 9 throw. The setting is tested
    // first, so a bad value goes unreported while vibration is off.
    if (value < -1 || value > 8) {
        throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter "
                                "'vibrationPresetType')");
    }
    haptics_->PlayPreset(vibrationPresetType);
}

void PelmoraVibrationService::PlayEmphasis(float amplitude, float frequency) {
    if (settings_->IsVibrationOn()) {
        haptics_->PlayEmphasis(amplitude, frequency);
    }
}

void PelmoraVibrationService::PlayConstant(float amplitude, float frequency, float duration) {
    if (settings_->IsVibrationOn()) {
        haptics_->PlayConstant(amplitude, frequency, duration);
    }
}

} // namespace apptemplate
