#pragma once

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/scenes/scopes.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game::testing {

// Hears the tutorial's step announcements on the world's bus, so a run can tell when play has begun (the
// in-game loading screen announces step 1). Poll started() once a frame: it finds the world's scope as soon
// as the world is there.
class TutorialStartProbe {
public:
    explicit TutorialStartProbe(engine::Engine& engine) : engine_(engine) {}
    TutorialStartProbe(const TutorialStartProbe&) = delete;
    TutorialStartProbe& operator=(const TutorialStartProbe&) = delete;
    ~TutorialStartProbe() {
        if (auto bus = bus_.lock()) {
            bus->TryUnsubscribe<&TutorialStartProbe::OnStartTutorial>(this);
        }
    }

    bool started() {
        attach();
        return !ids.empty();
    }

    std::vector<std::int32_t> ids;

private:
    void attach() {
        if (auto bus = bus_.lock()) {
            return;
        }
        auto* world = engine_.scenes().findObjectOfType<EnvSceneInstaller>();
        if (!world || !world->IsBuilt()) {
            return;
        }
        auto bus = world->Container().Resolve<framework::SignalBus>();
        bus->Subscribe<&TutorialStartProbe::OnStartTutorial>(this);
        bus_ = bus;
    }
    void OnStartTutorial(const StartTutorial& signal) { ids.push_back(signal.Id); }

    engine::Engine& engine_;
    std::weak_ptr<framework::SignalBus> bus_;
};

} // namespace game::testing
