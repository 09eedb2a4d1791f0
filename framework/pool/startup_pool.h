#pragma once

#include "engine/scene/component.h"
#include "engine/scene/weak.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace framework {

enum class StartupPoolMode { OnCreate = 0, OnStart = 1, CallManually = 2 };

struct StartupPoolModel {
    engine::Weak<engine::GameObject> template_;
    int size = 0;
};

// Pre-creates pools placed in a scene, when created, when started, or when asked.
class StartupPool : public engine::CloneableComponent<StartupPool> {
public:
    StartupPoolMode startupPoolMode = StartupPoolMode::OnCreate;
    std::vector<StartupPoolModel> startupPools;
    bool startupPoolsCreated = false;

    // Runs once per component.
    void CreateStartupPools();

protected:
    void awake() override;
    void start() override;
};

} // namespace framework
