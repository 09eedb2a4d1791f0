#pragma once

#include "engine/scene/component.h"

#include <string>

namespace game {

// The splash scene: sets the log switch, brings up the ad kit, waits a second and loads the loading scene.
class SplashManager : public engine::Component {
public:
    static constexpr const char* LoadingSceneName = "0.LoadingScene";

    bool UseDebug = true;
    std::string LoadingScene = LoadingSceneName; // not read: the scene name is fixed

protected:
    void start() override;
};

} // namespace game
