/*
 * Holds the vibration and flash light switches, both on until changed.
 */
#pragma once

#include "template/userdata/pelmora_local_data.h"

#include <boost/describe.hpp>

namespace apptemplate {

// A declaration is enough for the alias below; the controller's header includes this one, so
// including it here would form a cycle.
class PelmoraSettingDataController;

class PelmoraUserSettingData : public framework::ILocalData, public IPelmoraLocalData {
public:
    using Controller = PelmoraSettingDataController;

    bool IsVibrationEnable = true;
    bool IsFlashLightEnable = true;

    framework::di::TypeId ControllerType() const override;
    void Init() override {}
    void OnDataLoaded() override {}
};
// A new field must be listed here to be visible to code that walks the described members.
BOOST_DESCRIBE_STRUCT(PelmoraUserSettingData, (), (IsVibrationEnable, IsFlashLightEnable))

const framework::LocalDataType& LocalDataTypeOf(PelmoraUserSettingData*);

} // namespace apptemplate
