/*
 * Gives SoundSetting its storage descriptor, built once on first use.
 */
#include "framework/userdata/sound_setting.h"

#include "framework/userdata/local_data_type.h"

namespace framework {

FRAMEWORK_LOCAL_DATA_TYPE(SoundSetting)

} // namespace framework
