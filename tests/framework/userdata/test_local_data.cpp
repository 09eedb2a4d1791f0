/*
 * Expands FRAMEWORK_LOCAL_DATA_TYPE for the two classes that the user data tests load.
 */
#include "framework/userdata/test_local_data.h"

#include "framework/userdata/local_data_type.h"

namespace framework::testing {

FRAMEWORK_LOCAL_DATA_TYPE(GameProgress)
FRAMEWORK_LOCAL_DATA_TYPE(Tutorial)

} // namespace framework::testing
