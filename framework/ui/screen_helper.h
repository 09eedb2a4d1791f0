#pragma once

#include "framework/di/type_id.h"
#include "framework/ui/scene_director.h"

#include <string>

namespace framework::ScreenHelper {

// The current scene's name, "/", and T's short class name: "1.MainScene/HomeScreenView".
template <typename T>
std::string GetScreenId() {
    return SceneDirector::CurrentSceneName + "/" + std::string(di::shortTypeName<T>());
}

} // namespace framework::ScreenHelper

#include <typeinfo>

namespace framework::ScreenHelper {

// The short class name of an object's run-time class, without namespaces or template arguments' namespaces.
std::string ShortRuntimeName(const std::type_info& type);

} // namespace framework::ScreenHelper
