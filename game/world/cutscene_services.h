#pragma once

#include "engine/tasks/task.h"
#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/services/ui_service.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class ICutsceneServices {
public:
    virtual ~ICutsceneServices() = default;
    virtual engine::Task<void> PlayCutSceneByName(std::string key, std::function<void()> onComplete,
                                                  std::function<void()> onStarted) = 0;
};

// Plays a cut-scene with the user interface hidden. A stand-in until the world subsystem brings the timeline
// objects: a cut-scene lasts CutsceneSeconds of game time.
class CutsceneServices : public ICutsceneServices, public framework::di::IDisposable {
public:
    static constexpr double CutsceneSeconds = 3.0;
    using Dependencies = framework::di::Deps<framework::SignalBus, IUIService>;
    using Interfaces = framework::di::TypeList<ICutsceneServices>;

    CutsceneServices(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<IUIService> uiService)
        : signalBus_(std::move(signalBus)), uiService_(std::move(uiService)) {}

    engine::Task<void> PlayCutSceneByName(std::string key, std::function<void()> onComplete,
                                          std::function<void()> onStarted) override;
    void Dispose() override {}

private:
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<IUIService> uiService_;
};

} // namespace game
