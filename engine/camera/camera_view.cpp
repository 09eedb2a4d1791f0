/*
 * Turns a pixel and a depth into a world point from a camera's pose and lens, and picks the main
 * camera among those the scenes hold.
 */
#include "engine/camera/camera_view.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <cmath>
#include <vector>

namespace engine {

Vector3 screenToWorldPoint(const Camera& camera, Vector3 screenPoint, Vector2 pixelSize) {
    const Transform& eye = camera.transform();
    const float aspect = pixelSize.y > 0.0f ? pixelSize.x / pixelSize.y : 1.0f;
    // Half the view's height in world units: the same at every depth when orthographic, growing
    // with z in perspective. A 90 degree field of view at z = 10 gives 10.
    const float halfHeight = camera.orthographic ? camera.orthographicSize
                                                 : screenPoint.z * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // Maps pixels to -1..1 across the screen, so x = 480 of 1920 gives -0.5; a zero size gives the
    // centre instead of dividing by zero.
    const float nx = pixelSize.x > 0.0f ? screenPoint.x / pixelSize.x * 2.0f - 1.0f : 0.0f;
    const float ny = pixelSize.y > 0.0f ? screenPoint.y / pixelSize.y * 2.0f - 1.0f : 0.0f;
    return eye.position() + eye.right() * (nx * halfHeight * aspect) + eye.up() * (ny * halfHeight) +
           eye.forward() * screenPoint.z;
}

Camera* findMainCamera(Engine& engine) {
    const std::vector<Camera*> cameras = engine.scenes().findObjectsOfType<Camera>();
    for (Camera* camera : cameras) {
        if (camera->enabled() && camera->gameObject().compareTag("MainCamera")) {
            return camera;
        }
    }
    for (Camera* camera : cameras) {
        if (camera->enabled()) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace engine
