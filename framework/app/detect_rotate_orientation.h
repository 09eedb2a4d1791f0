#pragma once

#include "engine/device/device.h"
#include "engine/events/reactive.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace framework {

// Polls the device orientation every 0.1 s of game time and publishes it; the orientation-following widget
// reads and may set `state`.
class DetectRotateOrientation : public engine::Component {
public:
    explicit DetectRotateOrientation(engine::Device& device) : device_(device) {}

    engine::ReactiveProperty<engine::DeviceOrientation> state{engine::DeviceOrientation::Unknown};
    bool isAlive = false;

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::Task<void> Detect(engine::CancellationToken token);
    void Poll();

    engine::Device& device_;
};

} // namespace framework
