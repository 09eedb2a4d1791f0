#pragma once

#include "engine/camera/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"

#include <vector>

namespace framework {

// A registry of one base camera and the overlay cameras drawn over it, in orderInCameraStack order.
class CameraStacker : public engine::Component {
public:
    engine::Weak<engine::Camera> curCamera;
    bool isBaseCameraStack = false;
    int orderInCameraStack = 0;

    static CameraStacker* Base() { return base_.get(); }
    static std::vector<CameraStacker*> Overlays();

    // Base only: collects every other stacker of the scenes that has a camera.
    void UpdateCameraStack();
    // Base only: adds an overlay once.
    void AddToCameraStack(CameraStacker& overlay);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void RequireBase() const;
    void ApplyCameraStack() const;

    static inline engine::Weak<CameraStacker> base_;
    static inline std::vector<engine::Weak<CameraStacker>> overlays_;
};

} // namespace framework
