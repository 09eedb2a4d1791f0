/*
 * Passes one fresh list through the overlays in turn and returns what they queued.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"

namespace engine {

ImmediateGui ImmediateGui::collect(Engine& engine, Vector2 screenSize) {
    ImmediateGui gui(screenSize);
    for (IOnGui* overlay : engine.scenes().findObjectsOfType<IOnGui>()) {
        // IOnGui is not a Component, so the enabled state is reached by a cast across the object.
        auto* component = dynamic_cast<Component*>(overlay);
        if (!component || !component->isActiveAndEnabled()) {
            continue;
        }
        try {
            overlay->onGui(gui);
        } catch (...) {
            // Labels queued before the throw stay in the list.
            log::currentException();
        }
    }
    return gui;
}

} // namespace engine
