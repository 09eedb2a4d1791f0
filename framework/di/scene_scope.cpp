#include "framework/di/scene_scope.h"

#include "framework/di/di_extensions.h"

namespace framework {

void SceneScope::awake() {
    di::LifetimeScope::awake();
    DIExtensions::Track(*this);
}

} // namespace framework
