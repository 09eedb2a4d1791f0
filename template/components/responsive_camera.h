#pragma once

#include "engine/camera/camera.h"
#include "engine/device/device.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"

namespace apptemplate {

// Keeps a portrait layout designed at 9:16 fully in view on narrower screens by widening the orthographic size,
// and can lay an edge collider on the screen border so that things stay inside it.
class ResponsiveCamera : public engine::Component {
public:
    static constexpr float DesignAspect = 0.5625f;

    explicit ResponsiveCamera(const engine::Device& device) : device_(device) {}

    // Read when the component wakes (on creation) and on every screen change; a builder sets it before the
    // object becomes active. The collider is added when the object has none.
    bool _autoAddCameraEdgeCollider = false;

    // The size this aspect needs, grown from the size the layout was made for; never smaller than that size.
    static float FittedOrthographicSize(float designedSize, int pixelWidth, int pixelHeight);

    void FitCamera();
    void AddCameraEdgeCollider();

protected:
    void awake() override;
    void update() override;

private:
    void Refresh();

    const engine::Device& device_;
    engine::Weak<engine::Camera> camera_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    // The size before the last fit, so that fitting again after a resize starts from it instead of growing.
    float designedSize_ = 0.0f;
    float fittedSize_ = -1.0f;
};

} // namespace apptemplate
