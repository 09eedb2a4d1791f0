#pragma once

#include "engine/core/math.h"
#include "engine/events/event.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/ui_runtime.h"

#include <memory>
#include <vector>

namespace game {

// Remembers where the last single touch began. Nothing reads it yet.
class UserInputSystem : public framework::ITickable {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::UIRuntime>;

    // With an engine in the runtime, the touches on its screen are fed in at every frame's input step.
    explicit UserInputSystem(std::shared_ptr<framework::SignalBus> signalBus,
                             std::shared_ptr<framework::UIRuntime> runtime = nullptr);

    // A touch as the device reports it.
    struct Touch {
        bool began = false;
        engine::Vector3 position{0.0f};
    };
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    void Tick() override {
        if (touches_.size() == 1 && touches_[0].began) {
            touchStartPosition = {touches_[0].position.x, touches_[0].position.y, 0.0f};
        }
    }

    engine::Vector3 touchStartPosition{0.0f};

private:
    void feedFrom(engine::Engine& engine);

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::vector<Touch> touches_;
    // The pointers held at the last feed: a listed pointer not among them began this frame.
    std::vector<int> heldIds_;
    engine::Connection feed_;
};

} // namespace game
