#pragma once

#include "engine/camera/orbit_camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "framework/signals/signal_bus.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

class SwitchCameraControl;

// The invisible drag area that turns the live camera: one finger at a time, each drag moving the camera's axes by
// the pointer's movement; a finger that rests stops the camera on the next frame.
class FreelookCameraControl : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler,
                              public engine::IPointerUpHandler {
public:
    engine::Weak<engine::Image> ImgCamControlArea;
    engine::Weak<engine::OrbitCamera> CamFreeLook;
    engine::Weak<game::SwitchCameraControl> SwitchCameraControl;
    std::shared_ptr<framework::SignalBus> signalBus;
    float sensitivity = 0.1f;
    bool isDragging = false;
    engine::Vector2 lastDragPos{0.0f};
    engine::Vector2 lastDelta{0.0f};
    int activePointerId = 0;

    // The heads-up display hands over the bus when it sets the area up.
    void Init(std::shared_ptr<framework::SignalBus> bus);
    void ResetByEndDrag();
    void DisableCameraLook();

    void onPointerDown(const engine::PointerEventData& event) override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void OnTutorialDisableControl(const TutorialDisableControlSignal&) { DisableCameraLook(); }
    void zeroInput();
    bool localPoint(engine::Vector2 screen, engine::Vector2& local) const;
    bool subscribed_ = false;
};

} // namespace game
