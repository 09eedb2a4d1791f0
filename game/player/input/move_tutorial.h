#pragma once

#include "engine/input/on_screen_control.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"

#include <memory>
#include <string_view>

namespace game {

// The tutorial overlay's movement stick: the standard on-screen stick it references sends the value; this adds
// the visuals, the tutorial's move signal on every drag, the first-press event and the pull magnitude.
class MoveTutorial : public framework::InjectableComponent<MoveTutorial>,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    // The preference key (and analytics event) of the first press ever.
    static constexpr std::string_view kFirstTapKey = "tut_tap_btn_move_around";

    void Inject(std::shared_ptr<engine::PreferenceStore> store) { preferences = std::move(store); }
    void Init(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    engine::Weak<engine::OnScreenStick> onScreenStick;
    engine::Weak<engine::RectTransform> joystickBg;
    engine::Weak<engine::RectTransform> joystickRect;
    engine::Weak<engine::Image> joystickImage;
    engine::Vector2 offSet{0.0f};
    float TimeDragTutorial = 3.0f;
    float CurrentTimeDragTutorial = 0.0f;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<engine::PreferenceStore> preferences;
    engine::Vector2 startPos{0.0f};

    void onPointerDown(const engine::PointerEventData& event) override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    void awake() override;

private:
    void setShown(bool shown);
};

} // namespace game
