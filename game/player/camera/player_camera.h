/*
 * Declares an injectable component with one bus-signal handler for entering decor mode and one for
 * leaving it. The saved position and Euler angles and the three tween handles, for field of view,
 * move and turn, are members, so they outlast the call that sets them.
 */
#pragma once

#include "engine/camera/camera.h"
#include "engine/tween/tween.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/signals/progress_signals.h"

#include <memory>

namespace game {

// Only a weak reference to this class is held, so a declaration is enough here.
class SwitchCameraControl;

// Decor mode: the real camera flies to a decoration in the rat house and back to the player's view.
class PlayerCamera : public framework::InjectableComponent<PlayerCamera> {
public:
    static constexpr float kPlayerFOV = 40.0f;
    static constexpr double kMoveSeconds = 0.5;

    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<engine::Camera> cam;
    bool isFocusPlayer = true;
    engine::Vector3 originPos{0.0f};
    engine::Vector3 originEuler{0.0f};
    float decorFOV = 60.0f;
    engine::Weak<game::SwitchCameraControl> switchCameraControl;

    void EnterDecorMode(const ChooseDecorSignal& signal);
    void ExitDecorMode(const game::ExitDecorMode&);

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Camera* lens() const;
    void killTweens();

    engine::Tween fovTween_;
    engine::Tween moveTween_;
    engine::Tween turnTween_;
    bool subscribed_ = false;
};

} // namespace game
