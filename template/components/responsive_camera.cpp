/*
 * Grows an orthographic camera's size on screens narrower than the design aspect and can trace the
 * screen border with an edge collider. The frame update compares the device's size with the last
 * one handled, and a change runs the same refresh as waking does. Without a camera on the object,
 * both steps return with no effect.
 */
#include "template/components/responsive_camera.h"

#include "engine/camera/camera_view.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <array>

namespace apptemplate {

float ResponsiveCamera::FittedOrthographicSize(float designedSize, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return designedSize;
    }
    const float aspect = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    // A design size of 5 on 1080 by 2400 pixels has aspect 0.45 and gives 5 * 0.5625 / 0.45 =
    // 6.25; on a square screen the product is 2.8125, so the maximum keeps 5.
    return std::max(designedSize, designedSize * DesignAspect / aspect);
}

void ResponsiveCamera::awake() {
    camera_ = gameObject().getComponent<engine::Camera>();
    Refresh();
}

void ResponsiveCamera::update() {
    if (device_.screenWidth() != screenWidth_ || device_.screenHeight() != screenHeight_) {
        Refresh();
    }
}

void ResponsiveCamera::Refresh() {
    screenWidth_ = device_.screenWidth();
    screenHeight_ = device_.screenHeight();
    // The fit comes first because the collider's corners are projected through the camera's new
    // size.
    FitCamera();
    if (_autoAddCameraEdgeCollider) {
        AddCameraEdgeCollider();
    }
}

void ResponsiveCamera::FitCamera() {
    engine::Camera* camera = camera_.get();
    if (!camera) {
        return;
    }
    // A size someone else set since the last fit is the new design size.
    if (camera->orthographicSize != fittedSize_) {
        designedSize_ = camera->orthographicSize;
    }
    fittedSize_ = FittedOrthographicSize(designedSize_, device_.screenWidth(), device_.screenHeight());
    camera->orthographicSize = fittedSize_;
}

void ResponsiveCamera::AddCameraEdgeCollider() {
    engine::Camera* camera = camera_.get();
    if (!camera) {
        return;
    }
    auto* edge = gameObject().getComponent<engine::EdgeCollider2D>();
    if (!edge) {
        edge = &gameObject().addComponent<engine::EdgeCollider2D>();
    }
    const auto w = static_cast<float>(device_.screenWidth());
    const auto h = static_cast<float>(device_.screenHeight());
    // The first corner is repeated at the end so that the chain of points closes into a loop.
    const std::array<engine::Vector2, 5> corners{{{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}};
    edge->points.clear();
    for (const engine::Vector2& corner : corners) {
        const engine::Vector3 world = engine::screenToWorldPoint(*camera, {corner.x, corner.y, 0.0f}, {w, h});
        edge->points.emplace_back(world.x, world.y);
    }
}

} // namespace apptemplate
