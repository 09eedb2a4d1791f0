#pragma once

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (Back and Elastic overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every ease gives exactly 0 at t <= 0 and exactly 1 at t >= 1.
float evaluate(Ease ease, float t);

} // namespace engine
