#pragma once

#include "engine/core/time.h"

namespace engine {

// Advances every running tween. The engine calls update() once per frame, after late update.
class TweenRunner {
public:
    explicit TweenRunner(const Time& time) : time_(time) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void update() {}

    const Time& time() const { return time_; }

private:
    const Time& time_;
};

} // namespace engine
