/*
 * Links cut-scene signals to a list of scene objects: opening deactivates them and hiding
 * activates them again. Inject has to run before start(), which subscribes only if it finds a bus.
 */
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/signals/cutscene_signals.h"
#include "game/world/cutscene_services.h"

#include <memory>
#include <vector>

namespace game {

// Switches the listed scene objects off while a cut-scene plays.
class CutSceneManager : public framework::InjectableComponent<CutSceneManager> {
public:
    std::vector<engine::Weak<engine::GameObject>> ListDisableObjects;

    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<ICutsceneServices> cutscenes) {
        signalBus = std::move(bus);
        cutsceneServices = std::move(cutscenes);
    }

    // Plays the intro without callbacks and without waiting.
    void PlayIntroCutscene();

protected:
    void start() override;
    void onDestroy() override;

private:
    void OnOpenCutscene(const OpenCutscene&) { setListed(false); }
    // No earlier state is remembered, so each listed object that still exists becomes active.
    void OnHideCutScene(const HideCutScene&) { setListed(true); }
    void setListed(bool active);

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<ICutsceneServices> cutsceneServices;
    // Set once both subscriptions are made, so onDestroy touches the bus only when there is
    // something to undo.
    bool subscribed_ = false;
};

} // namespace game
