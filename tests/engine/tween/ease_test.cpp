/*
 * Checks the easing functions at known points and at their ends. A table gives one or more sample
 * points for each listed curve, and two loops then walk ranges of the Ease enum to check that
 * evaluate returns exactly 0 and 1 at the ends. The loops rely on the order of the enumerators, so
 * a curve added outside their ranges is not covered by them.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>
#include <ostream>

namespace engine {
namespace {

struct EasePoint {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and made
    // of letters and digits.
    const char* name;
    Ease ease;
    float t;
    float expected;
    // Lets the test library print a failing case readably; without it the raw bytes of the struct
    // would be shown.
    friend void PrintTo(const EasePoint& p, std::ostream* os) { *os << p.name << " at " << p.t; }
};

class EaseCurves : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseCurves, MatchTheStandardCurve) {
    const auto& p = GetParam();
    // The tolerance allows for float rounding in the curves built on sines, roots and powers; the
    // exact ends are checked separately below.
    EXPECT_NEAR(evaluate(p.ease, p.t), p.expected, 1e-5f);
}

// Most expected values follow from the In form. Out mirrors it, 1 - In(1 - t): OutBack at 0.5 is 1
// + 0.0876975. InOut squeezes both into halves, so at 0.25 it is In(0.5) / 2: InOutCirc gives
// 0.1339746 / 2 = 0.0669873. InOutBack departs from this, as it overshoots further than InBack
// does. InOutFlash at 0.25 is a quarter into the second run, going down: 0.75 of the height, eased
// to 0.875.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseCurves,
    ::testing::Values(
        EasePoint{"Linear", Ease::Linear, 0.3f, 0.3f}, EasePoint{"InQuad", Ease::InQuad, 0.5f, 0.25f},
        EasePoint{"OutQuad", Ease::OutQuad, 0.5f, 0.75f}, EasePoint{"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
        EasePoint{"InOutQuadLate", Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{"InCubic", Ease::InCubic, 0.5f, 0.125f},
        EasePoint{"OutCubic", Ease::OutCubic, 0.5f, 0.875f}, EasePoint{"InOutCubic", Ease::InOutCubic, 0.25f, 0.0625f},
        EasePoint{"InSine", Ease::InSine, 0.5f, 0.2928932f}, EasePoint{"OutSine", Ease::OutSine, 0.5f, 0.7071068f},
        EasePoint{"InOutSine", Ease::InOutSine, 0.25f, 0.1464466f},
        EasePoint{"InOutSineMiddle", Ease::InOutSine, 0.5f, 0.5f}, EasePoint{"InBack", Ease::InBack, 0.5f, -0.0876975f},
        EasePoint{"OutBack", Ease::OutBack, 0.5f, 1.0876975f},
        EasePoint{"InOutBack", Ease::InOutBack, 0.25f, -0.0996818f},
        EasePoint{"OutElastic", Ease::OutElastic, 0.5f, 1.015625f},
        EasePoint{"InElastic", Ease::InElastic, 0.5f, -0.015625f},
        EasePoint{"OutBounce", Ease::OutBounce, 0.5f, 0.765625f},
        EasePoint{"InBounce", Ease::InBounce, 0.5f, 0.234375f},
        EasePoint{"InOutBounce", Ease::InOutBounce, 0.25f, 0.1171875f},
        EasePoint{"InQuart", Ease::InQuart, 0.5f, 0.0625f}, EasePoint{"OutQuart", Ease::OutQuart, 0.5f, 0.9375f},
        EasePoint{"InOutQuart", Ease::InOutQuart, 0.25f, 0.03125f}, EasePoint{"InQuint", Ease::InQuint, 0.5f, 0.03125f},
        EasePoint{"OutQuint", Ease::OutQuint, 0.5f, 0.96875f},
        EasePoint{"InOutQuint", Ease::InOutQuint, 0.75f, 0.984375f}, EasePoint{"InExpo", Ease::InExpo, 0.5f, 0.03125f},
        EasePoint{"OutExpo", Ease::OutExpo, 0.5f, 0.96875f}, EasePoint{"InOutExpo", Ease::InOutExpo, 0.25f, 0.015625f},
        EasePoint{"InCirc", Ease::InCirc, 0.5f, 0.1339746f}, EasePoint{"OutCirc", Ease::OutCirc, 0.5f, 0.8660254f},
        EasePoint{"InOutCirc", Ease::InOutCirc, 0.25f, 0.0669873f},
        // Flash: five even runs, up, down, up, down, up.
        EasePoint{"FlashFirstRun", Ease::Flash, 0.1f, 0.5f}, EasePoint{"FlashFirstTop", Ease::Flash, 0.2f, 1.0f},
        EasePoint{"FlashOnTheWayDown", Ease::Flash, 0.3f, 0.5f}, EasePoint{"FlashBottom", Ease::Flash, 0.4f, 0.0f},
        EasePoint{"InFlash", Ease::InFlash, 0.1f, 0.25f}, EasePoint{"OutFlash", Ease::OutFlash, 0.1f, 0.75f},
        EasePoint{"InOutFlashDown", Ease::InOutFlash, 0.25f, 0.875f}),
    [](const ::testing::TestParamInfo<EasePoint>& info) { return info.param.name; });

TEST(Ease, EveryCurveStartsAndEndsExactly) {
    // Starts at the enumerator with value 0 and needs the values up to InOutBounce to be
    // consecutive.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(evaluate(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(evaluate(ease, 1.0f), 1.0f) << i;
        // Times outside 0..1 must be clamped, so a tween that oversteps its duration still lands
        // on its end value.
        EXPECT_EQ(evaluate(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(evaluate(ease, 1.5f), 1.0f) << i;
    }
}

TEST(Ease, EveryAddedCurveStartsAndEndsExactly) {
    for (int i = static_cast<int>(Ease::InQuart); i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(evaluate(ease, 0.0f), 0.0f) << i;
        // Flash passes this too because its number of runs is odd: the fifth run goes up and
        // finishes at 1.
        EXPECT_EQ(evaluate(ease, 1.0f), 1.0f) << i;
        // These curves must also stay within 0..1 on the way. The loop above cannot ask this,
        // since its range is for end values and Back and Elastic overshoot: InBack at 0.5 is below
        // 0, OutElastic above 1.
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            EXPECT_GE(evaluate(ease, t), -1e-6f) << i << " at " << t;
            EXPECT_LE(evaluate(ease, t), 1.0f + 1e-6f) << i << " at " << t;
        }
    }
}

} // namespace
} // namespace engine
