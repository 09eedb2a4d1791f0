#pragma once

#include "engine/core/math.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"

#include <memory>
#include <vector>

namespace game {

// Remembers where the last single touch began. Nothing reads it yet.
class UserInputSystem : public framework::ITickable {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus>;

    explicit UserInputSystem(std::shared_ptr<framework::SignalBus> signalBus) : signalBus_(std::move(signalBus)) {}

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
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::vector<Touch> touches_;
};

} // namespace game
