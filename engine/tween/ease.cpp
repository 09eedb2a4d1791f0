/*
 * Turns linear progress into eased progress. evaluate() settles both ends itself and hands only
 * values strictly between 0 and 1 to curve(), which picks the formula. Several families are
 * written as an in-curve alone: outOf() turns it round for the out-curve, and inOut() joins the
 * two as halves.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves pull back: InBack dips to about -0.1 near t = 0.42. The larger
// factor below makes up for the halving in inOutBack(), which dips about as far.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. At t = 0.5 the second applies: t becomes 0.5 - 1.5 / 2.75,
// about -0.045, and the result is about 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The first half is the in-curve at double speed and half height, the second the same turned
// round. With inQuad, 0.25 gives 0.125 and 0.75 gives 0.875; the halves meet at 0.5 because in(1)
// is 1.
float inOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float inQuad(float t) {
    return t * t;
}
float inCubic(float t) {
    return t * t * t;
}
float inBounce(float t) {
    return 1.0f - outBounce(1.0f - t);
}

float inElastic(float t) {
    constexpr float c = 2.0f * kPi / 3.0f;
    // The sine repeats every 0.3 of t and stands at -1 when t is 1, so the negated product ends on
    // 1.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
}

// Swings around 1 with shrinking amplitude, after starting at 0: t = 0.15 gives about 1.35.
float outElastic(float t) {
    constexpr float c = 2.0f * kPi / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
}

// At t = 0.5 the sine is -1 and both powers are 1, so both branches give 0.5 and the curve has no
// jump.
float inOutElastic(float t) {
    constexpr float c = 2.0f * kPi / 4.5f;
    const float s = std::sin((20.0f * t - 11.125f) * c);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

float inOutBack(float t) {
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

float inQuart(float t) {
    return t * t * t * t;
}
float inQuint(float t) {
    return t * t * t * t * t;
}
float inExpo(float t) {
    return std::pow(2.0f, 10.0f * t - 10.0f);
}
float inCirc(float t) {
    // The floor of 0 keeps the square root from giving NaN should t exceed 1.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
// Runs the in-curve backwards and upside down: with inQuad, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float outOf(float t, float (*in)(float)) {
    return 1.0f - in(1.0f - t);
}

// 2n - 1 runs, alternately up (0 to 1) and down, each shaped by `shape` running forward in time.
float flash(float t, float (*shape)(float)) {
    // With kFlashes at 3 there are 5 runs. For t = 0.3 the position is 1.5, halfway through run 1,
    // which goes down; inQuad makes that half 0.25, so the result is 0.75.
    constexpr int runs = 2 * kFlashes - 1;
    const float position = t * static_cast<float>(runs);
    // The cap makes a position of 5 the end of run 4 instead of the start of a sixth run going
    // down.
    const int run = std::min(static_cast<int>(position), runs - 1);
    const float within = shape(position - static_cast<float>(run));
    return run % 2 == 0 ? within : 1.0f - within;
}
float linear(float t) {
    return t;
}
float outQuad(float t) {
    return outOf(t, inQuad);
}
float inOutQuad(float t) {
    return inOut(t, inQuad);
}

float curve(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return inQuad(t);
    case Ease::OutQuad:
        return 1.0f - inQuad(1.0f - t);
    case Ease::InOutQuad:
        return inOut(t, inQuad);
    case Ease::InCubic:
        return inCubic(t);
    case Ease::OutCubic:
        return 1.0f - inCubic(1.0f - t);
    case Ease::InOutCubic:
        return inOut(t, inCubic);
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return inOutBack(t);
    case Ease::InElastic:
        return inElastic(t);
    case Ease::OutElastic:
        return outElastic(t);
    case Ease::InOutElastic:
        return inOutElastic(t);
    case Ease::InBounce:
        return inBounce(t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOut(t, inBounce);
    case Ease::InQuart:
        return inQuart(t);
    case Ease::OutQuart:
        return outOf(t, inQuart);
    case Ease::InOutQuart:
        return inOut(t, inQuart);
    case Ease::InQuint:
        return inQuint(t);
    case Ease::OutQuint:
        return outOf(t, inQuint);
    case Ease::InOutQuint:
        return inOut(t, inQuint);
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return outOf(t, inExpo);
    case Ease::InOutExpo:
        return inOut(t, inExpo);
    case Ease::InCirc:
        return inCirc(t);
    case Ease::OutCirc:
        return outOf(t, inCirc);
    case Ease::InOutCirc:
        return inOut(t, inCirc);
    case Ease::Flash:
        return flash(t, linear);
    case Ease::InFlash:
        return flash(t, inQuad);
    case Ease::OutFlash:
        return flash(t, outQuad);
    case Ease::InOutFlash:
        return flash(t, inOutQuad);
    }
    // Reached only by a value that is none of the enumerators, which is then treated as linear.
    return t;
}

} // namespace

float evaluate(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0. Some curves miss their ends slightly, such
    // as inExpo(0) at about 0.001, so the exact ends depend on these two tests.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return curve(ease, t);
}

} // namespace engine
