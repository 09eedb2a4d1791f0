#pragma once

#include "engine/camera/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"

namespace framework {

// The layers of a scene's root canvas: open screens and popups, parked views of closed presenters, and overlay
// popups. A layer left unset is the canvas's own object.
class RootUICanvas : public engine::CloneableComponent<RootUICanvas> {
public:
    engine::Weak<engine::GameObject> rootUIShowTransform;
    engine::Weak<engine::GameObject> rootUIClosedTransform;
    engine::Weak<engine::GameObject> rootUIOverlayTransform;
    // The camera a camera-space canvas draws with; it has no default, and the screen flow never reads it.
    engine::Weak<engine::Camera> uiCamera;

    engine::GameObject* RootUIShowTransform() const { return rootUIShowTransform.get(); }
    engine::GameObject* RootUIClosedTransform() const { return rootUIClosedTransform.get(); }
    engine::GameObject* RootUIOverlayTransform() const { return rootUIOverlayTransform.get(); }
    engine::Camera* UICamera() const { return uiCamera.get(); }

protected:
    void awake() override {
        for (auto* layer : {&rootUIShowTransform, &rootUIClosedTransform, &rootUIOverlayTransform}) {
            if (!*layer) {
                *layer = &gameObject();
            }
        }
    }
};

} // namespace framework
