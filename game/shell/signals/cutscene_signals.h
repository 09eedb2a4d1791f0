/*
 * Defines empty cutscene and loading-view signals and one with a flag per name.
 */
#pragma once

#include <map>
#include <string>

namespace game {

struct OpenCutscene {};
struct HideCutScene {};
struct CloseLoadingViewSignal {};

struct PreventAutoShowPopupSignal {
    std::map<std::string, bool> ListScreen;
};

} // namespace game
