/*
 * Expands the framework's local-data macro for LevelData in one source file.
 */
#include "game/shell/state/level_data.h"

#include "framework/userdata/local_data_type.h"

namespace game {

FRAMEWORK_LOCAL_DATA_TYPE(LevelData)

} // namespace game
