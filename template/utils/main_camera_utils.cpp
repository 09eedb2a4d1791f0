/*
 * Finds the main camera, remembers it weakly, and places, sizes or zooms it. The other functions
 * reach the camera through GetMainCam, so they share one process-wide reference and its refresh
 * rule.
 */
#include "template/utils/main_camera_utils.h"

#include "engine/camera/camera_view.h"
#include "engine/core/engine.h"
#include "engine/scene/transform.h"
#include "engine/scene/weak.h"

namespace apptemplate::MainCameraUtils {
namespace {

engine::Weak<engine::Camera>& remembered() {
    static engine::Weak<engine::Camera> camera;
    return camera;
}

} // namespace

engine::Camera* GetMainCam(engine::Engine& engine) {
    engine::Camera* camera = remembered().get();
    // The reference can outlive a single engine, so a live camera that belongs to another engine
    // is refused too.
    if (!camera || &camera->engine() != &engine) {
        camera = engine::findMainCamera(engine);
        remembered() = camera;
    }
    return camera;
}

void SetCameraPosition(engine::Engine& engine, engine::Vector2 position) {
    if (engine::Camera* camera = GetMainCam(engine)) {
        camera->transform().setPosition({position.x, position.y, -10.0f});
    }
}

void SetOrthographicSize(engine::Engine& engine, float size) {
    if (engine::Camera* camera = GetMainCam(engine)) {
        camera->orthographicSize = size;
    }
}

engine::Tween ZoomCamera(engine::Engine& engine, float targetSize, float duration, engine::Ease easing) {
    engine::Camera* found = GetMainCam(engine);
    if (!found) {
        return {};
    }
    engine::Weak<engine::Camera> camera(found);
    // The getter and setter dereference the weak reference unchecked, so the alive test has to
    // stop the tween once the camera is gone.
    auto getter = [camera] { return camera->orthographicSize; };
    auto setter = [camera](const float& size) { camera->orthographicSize = size; };
    auto alive = [camera] { return !camera.expired(); };
    return engine.tweens()
        .to<float>(getter, setter, targetSize, duration)
        .setEase(easing)
        .setTarget(std::function<bool()>(alive));
}

void AdjustOrthographicHorizontalSize(engine::Engine& engine, const engine::Device& device, float h) {
    const auto width = static_cast<float>(device.screenWidth());
    const auto height = static_cast<float>(device.screenHeight());
    // Both values are divisors below.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    // Half the visible height: h 10 on a 1920x1080 screen gives 10 / 1920 * 0.5 * 1080 = 2.8125.
    SetOrthographicSize(engine, h / width * 0.5f * height);
    // A height of 1920 puts y at -2, a height of 960 at -3.
    SetCameraPosition(engine, {0.0f, -1920.0f / height - 1.0f});
}

} // namespace apptemplate::MainCameraUtils
