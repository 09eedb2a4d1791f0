#pragma once

#include "engine/device/device.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "framework/app/detect_rotate_orientation.h"

#include <vector>

namespace framework {

// Turns the listed objects about their z axis to stay upright as the device turns.
class RotateUIFollowOrientation : public engine::Component {
public:
    static constexpr double TurnSeconds = 0.5;

    std::vector<engine::Weak<engine::GameObject>> listObjects;

    // Sets the detector's orientation by hand.
    void RotateScreen(engine::DeviceOrientation orientation);
    // The z angle in degrees that keeps the interface upright in an orientation.
    static float AngleFor(engine::DeviceOrientation orientation);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override { following_.disconnect(); }

private:
    void Turn(engine::DeviceOrientation orientation);

    engine::Weak<DetectRotateOrientation> detector_;
    engine::Connection following_;
};

} // namespace framework
