/*
 * Separates what game code asks for from what the device does. Callers use IVibrationService,
 * whose implementation consults the player's setting and then calls an IHapticsLibrary. The
 * library is a replaceable dependency, so a platform without a motor can supply one that does
 * nothing. Presets travel through both layers as the same enum, with no translation between them.
 */
#pragma once

#include "framework/di/container.h"
#include "template/models/pelmora_setting_data_controller.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>

namespace apptemplate {

enum class VibrationPresetType : std::int32_t {
    // Passes the range check in PlayPresetType and is forwarded like the other presets, so a
    // library has to accept it.
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    // The highest value; PlayPresetType checks against the literal bounds -1 and 8, so a preset
    // added here needs that check widened as well.
    SoftImpact = 8,
};
// Gives Boost.Describe the enumerator names for reflection. The list is separate from the enum, so
// a new preset must be added in both places.
BOOST_DESCRIBE_ENUM(VibrationPresetType, None, Selection, Success, Warning, Failure, LightImpact, MediumImpact,
                    HeavyImpact, RigidImpact, SoftImpact)

// The device's haptics library, with the same preset names and values (None included).
class IHapticsLibrary {
public:
    virtual ~IHapticsLibrary() = default;
    virtual bool IsSupported() const = 0;
    virtual void PlayPreset(VibrationPresetType preset) = 0;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
};

// A desktop has no motor.
class NullHapticsLibrary : public IHapticsLibrary {
public:
    // Reports no support, and the play calls below accept their arguments and return at once, so
    // callers need no special case for a desktop.
    bool IsSupported() const override { return false; }
    void PlayPreset(VibrationPresetType) override {}
    void PlayEmphasis(float, float) override {}
    void PlayConstant(float, float, float) override {}
};

class IVibrationService {
public:
    virtual ~IVibrationService() = default;
    // The implementation below throws std::out_of_range for a value outside the enum, but only
    // when vibration is switched on.
    virtual void PlayPresetType(VibrationPresetType vibrationPresetType) = 0;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
};

// Every vibration is gated by the player's vibration switch.
class PelmoraVibrationService : public IVibrationService {
public:
    using Dependencies = framework::di::Deps<PelmoraSettingDataController, IHapticsLibrary>;
    using Interfaces = framework::di::TypeList<IVibrationService>;

    PelmoraVibrationService(std::shared_ptr<PelmoraSettingDataController> settings,
                            std::shared_ptr<IHapticsLibrary> haptics);

    void PlayPresetType(VibrationPresetType vibrationPresetType) override;
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;

private:
    std::shared_ptr<PelmoraSettingDataController> settings_;
    std::shared_ptr<IHapticsLibrary> haptics_;
    // Must stay declared after haptics_: members are initialised in declaration order, and this
    // one is filled by calling the library through haptics_.
    bool hapticsSupported;
};

} // namespace apptemplate
