/*
 * Invokes the user-data macro for BlueprintInfoData in a single source file.
 */
#include "framework/tables/blueprint_info_data.h"

#include "framework/userdata/local_data_type.h"

namespace framework {

FRAMEWORK_LOCAL_DATA_TYPE(BlueprintInfoData)

} // namespace framework
