#pragma once

#include <string>

namespace framework {

// Owns the process-wide name of the current scene, which prefixes every screen id. The scene switching
// operations wait for the asset store's scene loading.
class SceneDirector {
public:
    static inline std::string CurrentSceneName;
};

} // namespace framework
