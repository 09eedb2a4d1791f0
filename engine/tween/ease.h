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
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    // Blinks: runs to the end and back kFlashes times over, the last run ending on the end. Flash is even,
    // InFlash starts slowly in each run, OutFlash ends slowly, InOutFlash both.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// How many times a flash ease reaches the end value.
inline constexpr int kFlashes = 3;

// Every ease gives exactly 0 at t <= 0 and exactly 1 at t >= 1.
float evaluate(Ease ease, float t);

} // namespace engine
