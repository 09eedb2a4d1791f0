#pragma once

#include "engine/camera/orbit_camera.h"
#include "engine/prefs/preference_store.h"
#include "engine/tasks/routine_handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/world/world_signals.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

class SwitchCameraControl;

// The look lesson's drag area: while a finger drags over it the default camera follows the pointer (its axes read
// the mouse axes), for at most half a second of game time per hook, and every drag event tells the tutorial
// overlay that the player is looking around.
class FreelookCameraTutorial : public framework::InjectableComponent<FreelookCameraTutorial>,
                               public engine::IPointerDownHandler,
                               public engine::IDragHandler,
                               public engine::IPointerUpHandler {
public:
    // The preference key (and analytics event) of the first touch on a device.
    static constexpr std::string_view kFirstTouchKey = "tut_tap_btn_look_around";

    void Inject(std::shared_ptr<engine::PreferenceStore> store) { preferences = std::move(store); }
    // The overlay hands over the bus on every open.
    void Init(std::shared_ptr<framework::SignalBus> bus);

    engine::Weak<engine::Image> ImgCamControlArea;
    engine::Weak<engine::OrbitCamera> CamFreeLook;
    engine::Weak<game::SwitchCameraControl> SwitchCameraControl;
    std::string MouseXAxis = "Mouse X";
    std::string MouseYAxis = "Mouse Y";
    bool IsDragging = false;
    bool IsPointerDown = false;
    float timeReset = 0.5f;
    float timeCooldown = 0.5f;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<engine::PreferenceStore> preferences;

    void onPointerDown(const engine::PointerEventData& event) override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;
    void ResetState();

protected:
    void onDestroy() override;

private:
    void OnTutorialDisableControl(const TutorialDisableControlSignal&) { ResetState(); }
    bool ToLocalPoint(engine::Vector2 screen) const;
    void StartDragWatch();

    engine::RoutineHandle watch_;
    bool subscribed_ = false;
};

} // namespace game
