/*
 * Checks the parameter lists built for paid ad impressions from two ad sources. Both tests call
 * the static builders of TrackingSundew directly and need no fixture. They find the amount by its
 * name and the other parameters by their position.
 */
#include "game/shell/ads/tracking_sundew.h"

#include <gtest/gtest.h>

namespace game {
namespace {

double valueOf(const TrackingSundew::Parameters& parameters) {
    for (const auto& p : parameters) {
        if (p.name == "value") {
            return std::get<double>(p.value);
        }
    }
    // None of the amounts tested is negative, so a list without a "value" entry fails the
    // comparison, even where zero is expected.
    return -1.0;
}

TEST(TrackingSundew, AdMobMicroUnitsAreReportedInTheImpressionsCurrency) {
    struct Case {
        std::int64_t micros;
        double value;
    };
    // One unit is a millionth of the currency: 3000000 gives 3.0 and 1 gives 0.000001. Zero still
    // yields all three parameters.
    for (const Case c : {Case{3000000, 3.0}, Case{1, 0.000001}, Case{0, 0.0}}) {
        const auto parameters = TrackingSundew::AdmobPaidParameters({c.micros, "EUR"});
        ASSERT_EQ(parameters.size(), 3u);
        EXPECT_EQ(parameters[0].name, "ad_platform");
        EXPECT_EQ(std::get<std::string>(parameters[0].value), "AdMob");
        EXPECT_DOUBLE_EQ(valueOf(parameters), c.value);
        EXPECT_EQ(std::get<std::string>(parameters[2].value), "EUR");
    }
}

TEST(TrackingSundew, MaxImpressionsCarryTheSixParametersInOrder) {
    const auto parameters = TrackingSundew::MaxPaidParameters({0.0125, "ironsource", "unit-7", "INTER"});
    std::vector<std::string> names;
    for (const auto& p : parameters) {
        names.push_back(p.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(parameters[1].value), "ironsource");
    EXPECT_DOUBLE_EQ(valueOf(parameters), 0.0125);
    EXPECT_EQ(std::get<std::string>(parameters[5].value), "USD");
}

} // namespace
} // namespace game
